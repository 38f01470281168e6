#include "support/WindowFixture.h"

#include "platform/LinkOpener.h"

// The player's game opens the store page it is asked to (a script records it instead, for its
// dumps); a desktop has no store app, so it takes web pages only.
TEST(WindowLinks, ThePlayersGameOpensWebPagesAndAScriptRecordsThem) {
    useOffscreenSdl();
    TempFolder folder;
    GameOptions options;
    options.storeFile = folder.path() / "progress.txt";
    GameApp::Problem problem;
    auto played = GameApp::open(options, GameApp::Extras{false, false}, problem);
    ASSERT_TRUE(played) << problem.text;
    LinkOpener& links = played->session().engine().links();
    EXPECT_EQ(dynamic_cast<RecordingLinkOpener*>(&links), nullptr) << "Rate would only record the link";
    EXPECT_TRUE(links.accepts("https://linklings.example/store/details?id=com.linklings.game"));
    EXPECT_FALSE(links.accepts("market://details?id=com.linklings.game"));
    EXPECT_FALSE(links.accepts("http://linklings.example/"));
    played.reset();

    options.scriptFile = "-";
    auto scripted = GameApp::open(options, GameApp::Extras{false, false}, problem);
    ASSERT_TRUE(scripted) << problem.text;
    EXPECT_NE(dynamic_cast<RecordingLinkOpener*>(&scripted->session().engine().links()), nullptr);
}
