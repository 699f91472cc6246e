// The page view under the Win32 backend, for the end-to-end test: the lesson overview, a
// symbol page whose lesson lines carry markup of their own, and a card page long enough to
// scroll. The test reads the screen and drives the scroll bar, the wheel and the keys; the log
// file named on the command line gets a line whenever the card view's position changes.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "../html/TestGifs.h"
#include "base/FileStream.h"
#include "media/html/HtmlView.h"
#include "ui/Controls.h"
#include "ui/win32/Native.h"

namespace {

// Set once in main before any form exists. Every Log call reopens this file in append mode, so
// lines from the timer and from OnShow land in call order.
std::string g_log_path;

// Each call opens and closes its own stream, so the line is written out by the time Log returns.
// Binary mode keeps "\n" from becoming "\r\n".
void Log(const std::string& line) {
    std::ofstream out(g_log_path, std::ios::app | std::ios::binary);
    out << line << "\n";
}

// Shared by all three pages up to the title. Each page adds its own STYLE block and closes HEAD
// itself.
const std::string kHead =
    "<HTML><HEAD> <meta http-equiv=\"Content-Type\" content=\"text/html\" charset=\"gb2312\"><TITLE>Tarvelo</TITLE>";

// Six labelled rows, each a label followed by a phonetic-font run. Lines are broken by </br>
// rather than by a table.
std::string OverviewPage() {
    return kHead +
           "<STYLE type=text/css> td{font-family: \"宋体\" font-size: 14px} b{font-size: 18px}</style></HEAD>"
           "<body bgcolor=\"#FFFADA\">"
           "&nbsp;&nbsp;长元音：&nbsp;&nbsp;<font face=\"DFPhonetic\" ><b>i:,E:,a:,C:,u:</b></font></br>"
           "&nbsp;&nbsp;短元音：&nbsp;&nbsp;<font face=\"DFPhonetic\" color=\"Maroon\"><b>e,A,E,Q,C,u:</b></font></br>"
           "&nbsp;&nbsp;清辅音：&nbsp;&nbsp;<font face=\"DFPhonetic\" color=\"#008000\"><b>p,t,k,f,W,s,F,h,tF,ts,tr</b></font></br>"
           "&nbsp;&nbsp;双元音: &nbsp;&nbsp;<font face=\"DFPhonetic\" ><b>ei,ai,Ci,Eu,au,iE,ZE,uE</b></font></br>"
           "&nbsp;&nbsp;浊辅音: &nbsp;&nbsp;<font face=\"DFPhonetic\" color=\"Maroon\"><b>dz,b,d,g,v,T,z,V,r</b></font></br>"
           "&nbsp;&nbsp;半元音: &nbsp;&nbsp;<font face=\"DFPhonetic\" color=\"#008000\"><b>dV,dr,m,n,N,l,j,w</b></font></br>"
           "</BODY></HTML>";
}

// Symbol 29 (i:), its rule line carrying a picture and its combination line a colour of its own.
std::string SymbolPage(const std::string& folder) {
    // The picture path is absolute under folder, which main has already ended with a backslash;
    // "C:\work\" gives "C:\work\point.gif".
    const std::string rule = "<img src=\"" + folder +
                             "point.gif\" width=12 height=12> 舌前部尽量抬高，嘴唇扁平，发长音 <b>i:</b>";
    // Only the middle group has its own colour, so one line mixes two colours.
    const std::string combos = "ee: see, tree；<font color=\"#008000\">ea: tea, sea</font>；e: he";
    return kHead +
           "<STYLE type=text/css> td{font-family: \"宋体\"; font-size: 16px}</style></HEAD>"
           "<body bgcolor=\"#FFFADA\"><table border=0 width=98%>"
           "<tr><td><font face=\"DFPhonetic\"  color=\"Maroon\"><B>i:&nbsp;&nbsp;长元音</B></font></td></tr>"
           "<tr><td>&nbsp;&nbsp;&nbsp;&nbsp;<font face=\"DFPhonetic\" >" + rule + "</font></td></tr>"
           "<tr><td><B><font color=\"Black\">字母组合    " + combos + "</B></font></td></tr>"
           "</table></BODY></HTML>";
}

// One card block. Its fields are copied into the page text without escaping.
struct Entry {
    const char* bank;
    const char* headword;
    const char* phonetic;
    const char* meaning;
};

std::string CardPage(const std::string& folder) {
    // Eight entries of four rows each give 32 table rows, more than the 300-pixel card view shows
    // at once.
    const Entry entries[] = {
        {"四级词汇", "abandon", "E5bAndEn", "vt. 放弃；抛弃；离弃"},
        {"六级词汇", "abandon", "E5bAndEn", "v. 丢弃；放弃，抛弃 n. 放任"},
        {"考研词汇", "abandon", "E5bAndEn", "vt. 放弃，遗弃；放纵（自己）"},
        {"高中词汇", "abandon", "E5bAndEn", "v. 抛弃 & <离开> 某地"},
        {"托福词汇", "abandon", "E5bAndEn", "vt. 放弃；n. 放纵，狂热"},
        {"雅思词汇", "abandon", "E5bAndEn", "vt. 放弃，舍弃"},
        {"专八词汇", "abandon", "E5bAndEn", "n. 放任，纵情"},
        {"商务词汇", "abandon", "E5bAndEn", "vt. 中止（计划）"},
    };
    std::string page = kHead +
                       "<STYLE type=text/css> td{font-family: \"宋体\"; font-size: 16px} b{font-size: 18px}</style>"
                       "</HEAD><body bgcolor=\"#FFFADA\"><table border=0 width=95%>";
    // Values go in as they stand, so the fourth meaning's & and <离开> reach the parser as markup.
    // Each entry also carries a "\r\n" between its second and third rows.
    for (const Entry& e : entries)
        page += std::string("<tr><td>《") + e.bank + "》</td></tr>" + "<tr><td>&nbsp;&nbsp;<img border=0 src=\"" +
                folder + "point.gif\" width=12 height=12><b><font color=\"Maroon\"> " + e.headword +
                "</font></b></td></tr>\r\n" + "<tr><td><font face=\"DFPhonetic\">&nbsp;&nbsp;【" + e.phonetic +
                "】</font></td></tr>" + "<tr><td><font color=\"#008000\">&nbsp;&nbsp;" + e.meaning +
                "<hr></font></td></tr>";
    return page + "</table></BODY></HTML>";
}

class TPageForm : public ui::Form {
public:
    media::HtmlView* Overview1;
    media::HtmlView* Symbol1;
    media::HtmlView* Cards1;
    ui::Timer* Timer1;

    explicit TPageForm(const std::string& folder) {
        SetName("PageForm");
        SetCaption("tv-htmlview");
        SetBounds(0, 0, 620, 700);
        SetColor(ui::Rgb(255, 202, 149));
        // All views share left edge 10 and width 578; only top and height differ.
        auto view = [this](int top, int height) {
            auto* v = Make<media::HtmlView>(this);
            v->SetBounds(10, top, 578, height);
            return v;
        };
        // The views are stacked with 10-pixel gaps: 10+155=165, so the next starts at 175;
        // 175+155=330, so the cards start at 340 and end at 640, inside the 700-high form.
        Overview1 = view(10, 155);  // the lesson screen's browser size
        Symbol1 = view(175, 155);
        Cards1 = view(340, 300);
        // Polls every 50 ms, so a move from the bar, the wheel or the keys is caught the same way.
        Timer1 = Make<ui::Timer>();
        Timer1->SetInterval(50);
        Timer1->OnTimer = [this](ui::Object*) {
            // On the first tick only, logs each view's client origin in screen coordinates, then
            // "shown" once all three are written.
            if (!placed_) {
                // Where the views are on the screen, for the test to look at them.
                placed_ = true;
                for (auto [name, v] : {std::pair{"overview", Overview1}, {"symbol", Symbol1}, {"cards", Cards1}}) {
                    POINT at{0, 0};
                    ClientToScreen(ui::win32::WindowOf(*v), &at);
                    Log(std::string("at ") + name + " " + std::to_string(at.x) + " " + std::to_string(at.y));
                }
                Log("shown");
            }
            // last_top_ starts at 0, so a view still at the top logs nothing. Only a change from
            // the last logged value writes a "scroll" line.
            if (Cards1->ScrollTop() == last_top_) return;
            last_top_ = Cards1->ScrollTop();
            Log("scroll " + std::to_string(last_top_));
        };
        OnShow = [this, folder](ui::Object*) {
            Overview1->Navigate(folder + "3.htm");
            Symbol1->Navigate(folder + "4.htm");
            Cards1->Navigate("file:\\\\" + folder + "1.htm");
            Log("max " + std::to_string(Cards1->MaxScrollTop()));
            Log("page " + std::to_string(Cards1->PageStep()));
        };
    }

private:
    bool placed_ = false;
    int last_top_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    // Exits with 2 before anything is written.
    if (argc < 3) {
        std::fprintf(stderr, "usage: demo_htmlview <log file> <work folder>\n");
        return 2;
    }
    g_log_path = argv[1];
    std::string folder = argv[2];
    // Every path below is built by plain concatenation, so the folder must end in a backslash.
    if (folder.back() != '\\') folder += "\\";
    // Copies the whole byte array from the test header, since sizeof gives its full length.
    base::WriteFileBytes(folder + "point.gif", std::string(reinterpret_cast<const char*>(html_test::kPointGif),
                                                           sizeof html_test::kPointGif));
    // The pages must be on disk before OnShow navigates to them.
    base::WriteFileBytes(folder + "3.htm", OverviewPage() + "\r\n");
    base::WriteFileBytes(folder + "4.htm", SymbolPage(folder) + "\r\n");
    base::WriteFileBytes(folder + "1.htm", CardPage(folder) + "\r\n");

    ui::Application app;
    app.SetTitle(" Pages");
    app.CreateForm<TPageForm>(folder);
    app.Run();
    // Written only once Run returns.
    Log("ended");
    return 0;
}
