// A page as a bank line can make it: parsed, built, styled and laid out at a few widths.
#include "FuzzCheck.h"
#include "media/html/Layout.h"
#include "media/html/Page.h"
#include "media/html/Parser.h"
#include "media/html/StyleSheet.h"
#include "media/html/TreeBuilder.h"

namespace {

using namespace media::html;

void CheckBlocks(const std::vector<Block>& blocks, int depth) {
    FUZZ_CHECK(depth <= TreeBuilder::kMaxTableDepth);
    for (const Block& b : blocks) {
        for (const Line& line : b.lines)
            for (const Inline& item : line.items) {
                // Nothing but a local path is ever opened.
                if (item.kind == Inline::Kind::Image && !item.image.path.empty())
                    FUZZ_CHECK(IsLocalPicturePath(item.image.path));
                FUZZ_CHECK(item.style.size >= 1 && item.style.size <= kMaxFontSize);
            }
        for (const Row& row : b.table.rows)
            for (const Cell& cell : row.cells) CheckBlocks(cell.blocks, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view in = fuzz::Bytes(data, size);
    Document doc = ParseHtml(in, "C:\\page\\");
    CheckBlocks(doc.blocks, 0);
    for (int width : {0, 37, 600}) {
        const PageLayout l = LayoutDocument(doc, width, SimpleMeasurer());
        FUZZ_CHECK(l.height >= 0);
        for (const PlacedText& t : l.texts) FUZZ_CHECK(t.width >= 0 && t.height >= 0);
    }
    // The style text alone, as a <style> element or a style attribute holds it.
    StyleSheet sheet;
    sheet.Parse(in);
    TextStyle style;
    for (const Declaration& d : ParseDeclarations(in)) ApplyDeclaration(d, style);
    int px = 0;
    if (ParseFontSize(in, 16, px)) FUZZ_CHECK(px >= 1 && px <= kMaxFontSize);
    (void)UrlToPath(in);
    (void)IsLocalPicturePath(in);
    return 0;
}
