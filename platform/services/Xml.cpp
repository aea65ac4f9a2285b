#include "platform/services/Xml.h"

#include <string>

#include "platform/Log.h"
#include "platform/services/Files.h"

namespace minicade {

namespace {

// Collects pugixml's output, which arrives in pieces, so the file can be written in one call.
class StringWriter : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

bool parseInto(std::string_view text, pugi::xml_document& doc, const std::string& source) {
    // Parsed into a separate document because load_buffer clears its target before parsing; `doc`
    // is replaced only on success.
    pugi::xml_document parsed;
    pugi::xml_parse_result result = parsed.load_buffer(text.data(), text.size());
    if (!result) {
        Log::warning("XML: {0}: {1} at offset {2}", source, result.description(), result.offset);
        return false;
    }
    // Copies the tree, so `doc` does not depend on `parsed` or `text` afterwards.
    doc.reset(parsed);
    return true;
}

}  // namespace

bool loadXmlFile(const std::filesystem::path& path, pugi::xml_document& doc) {
    auto text = readFile(path, fileKinds::xml);
    if (!text) {
        Log::warning("XML: cannot read {0}", path.string());
        return false;
    }
    return parseInto(*text, doc, path.string());
}

bool loadXmlText(std::string_view text, pugi::xml_document& doc) { return parseInto(text, doc, "text"); }

bool saveXmlFile(const std::filesystem::path& path, const pugi::xml_document& doc) {
    StringWriter writer;
    doc.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    return writeFileAtomic(path, writer.text);
}

}  // namespace minicade

