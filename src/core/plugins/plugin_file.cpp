/*
 * Reads and writes the plug-in file format: a list of values in a fixed order, header first, then
 * the script, name, description, author details and a trailer. PlugInFileReader reads that order
 * step by step over PlugInValueReader, and EncodePlugIn writes the same order with
 * PlugInValueWriter. ReadPlugIn tells apart data that is no plug-in, a plug-in without script, and
 * a usable one. ReadPlugInFile adds the file loading and wraps content errors as a damaged-file
 * error, while CheckPlugInFunction reads only as far as the name and turns every failure into
 * false.
 */
#include "plugins/plugin_file.h"

#include "common/file_access.h"
#include "common/lumora_error.h"
#include "plugins/plugin_value_reader.h"
#include "plugins/plugin_value_writer.h"

namespace lumora {

namespace {

// Reads the parts of a plug-in in file order; each step assumes the
// previous ones.
class PlugInFileReader
{
public:
    explicit PlugInFileReader(const QByteArray& data) : values_(data) {}

    // A file cut short inside its header is simply no plug-in.
    bool ReadHeader()
    {
        try {
            // Stops at the first mismatch, so after a wrong magic text the version is never read.
            return values_.ReadListStart() && values_.ReadText() == QLatin1String(kPlugInMagic) &&
                   values_.ReadText() == QLatin1String(kPlugInVersion);
        } catch (const LumoraError&) {
            return false;
        }
    }

    bool ReadHasScript()
    {
        // The two header texts are skipped unchecked; EncodePlugIn fills them from
        // kPlugInHeaderText1 and kPlugInHeaderText2.
        values_.ReadText();
        values_.ReadText();
        return values_.ReadBoolean();
    }

    QStringList ReadTextList()
    {
        const int32_t count = values_.ReadInteger();
        // A negative count is rejected as damage rather than read as an empty list.
        if (count < 0)
            throw LumoraError("Invalid property value");
        // No reserve(count): the count comes from the file, and each text
        // takes at least two bytes, so the loop ends with the data.
        QStringList lines;
        for (int32_t i = 0; i < count; ++i)
            lines.append(values_.ReadText());
        return lines;
    }

    QString ReadText() { return values_.ReadText(); }

    void ReadTrailer()
    {
        // The trailer values are only read to confirm they are there; EncodePlugIn writes 0, 0 and
        // an empty text.
        values_.ReadInteger();
        values_.ReadInteger();
        values_.ReadText();
    }

private:
    PlugInValueReader values_;
};

} // namespace

QByteArray ReadPlugInFileBytes(const QString& fileName)
{
    return ReadWholeFile(fileName, kMaxPlugInFileSize, FileRole{"plug-in file"});
}

LumoraError DamagedPlugInError(const QString& fileName, const LumoraError& readError)
{
    return LumoraError("The plug-in file \"" + fileName.toStdString() +
                       "\" is damaged: " + readError.what());
}

PlugInFileState ReadPlugIn(const QByteArray& data, PlugInFile& contents)
{
    PlugInFileReader reader(data);
    if (!reader.ReadHeader())
        return PlugInFileState::NotAPlugIn;
    if (!reader.ReadHasScript())
        return PlugInFileState::NoScript;
    // Filled in a local so that a failure part-way leaves contents as the caller passed it.
    PlugInFile read;
    read.Script = reader.ReadTextList();
    read.PlugInName = reader.ReadText();
    read.Description = reader.ReadTextList();
    read.Author = reader.ReadText();
    read.Country = reader.ReadText();
    read.EMail = reader.ReadText();
    read.Internet = reader.ReadText();
    reader.ReadTrailer();
    contents = std::move(read);
    return PlugInFileState::Usable;
}

PlugInFileState ReadPlugInFile(const QString& fileName, PlugInFile& contents)
{
    // Errors while loading the file pass through unchanged; only errors in the content are
    // reported as damage.
    const QByteArray data = ReadPlugInFileBytes(fileName);
    try {
        return ReadPlugIn(data, contents);
    } catch (const LumoraError& error) {
        throw DamagedPlugInError(fileName, error);
    }
}

bool CheckPlugInFunction(const QByteArray& data, QString& name)
{
    PlugInFileReader reader(data);
    try {
        if (!reader.ReadHeader() || !reader.ReadHasScript())
            return false;
        // The script list is read and dropped, only to reach the name that follows it.
        reader.ReadTextList();
        name = reader.ReadText();
        return true;
    } catch (const LumoraError&) {
        return false;
    }
}

bool CheckPlugInFunction(const QString& fileName, QString& name)
{
    try {
        // An unreadable or oversized file also answers false instead of throwing.
        return CheckPlugInFunction(ReadPlugInFileBytes(fileName), name);
    } catch (const LumoraError&) {
        return false;
    }
}

QByteArray EncodePlugIn(const PlugInFile& contents)
{
    PlugInValueWriter writer;
    const auto writeList = [&writer](const QStringList& lines) {
        writer.WriteInteger(static_cast<int32_t>(lines.size()));
        for (const QString& line : lines)
            writer.WriteText(line);
    };
    writer.WriteListStart();
    writer.WriteText(QLatin1String(kPlugInMagic));
    writer.WriteText(QLatin1String(kPlugInVersion));
    writer.WriteText(QLatin1String(kPlugInHeaderText1));
    writer.WriteText(QLatin1String(kPlugInHeaderText2));
    // The has-script flag is always written true, so encoded data reads back as Usable.
    writer.WriteBoolean(true);
    writeList(contents.Script);
    writer.WriteText(contents.PlugInName);
    writeList(contents.Description);
    writer.WriteText(contents.Author);
    writer.WriteText(contents.Country);
    writer.WriteText(contents.EMail);
    writer.WriteText(contents.Internet);
    writer.WriteInteger(0);
    writer.WriteInteger(0);
    writer.WriteText(QString());
    return writer.Data();
}

} // namespace lumora
