// The package as the game asks for it: the names the screens use, the sheet groups the scenes load,
// and that every picture, font, particle system and skeleton in it is well formed and not empty.
#include "PackageReader.h"
#include "Svg.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <webp/decode.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace packagetest;

namespace
{

// visibleArea adds up alpha with an opaque pixel as 1, as the background check below shows, so 20
// is twenty opaque pixels or forty half-clear ones.
constexpr double kMinVisiblePixels = 20.0; // a picture with less than this much alpha counts as empty
constexpr long kMaxPackageBytes = 25L * 1024 * 1024;
constexpr double kMaxLevelTextureBytes = 128.0 * 1024 * 1024;
// Each mipmap level has a quarter of the pixels of the one before, and 1 + 1/4 + 1/16 and so on
// tends to 4/3. A 1024 by 1024 RGBA texture thus counts as about 5.33 MB instead of 4.
constexpr double kMipmapShare = 4.0 / 3.0;

const char* const kFruits[] = {"strawberry", "lemon", "apricot", "plum", "apple", "raspberries"};

// Every frame of every sheet in the package, by name, with the sheet it is in.
struct Frames
{
    // The pair holds the path of the frame's sheet, which is a key of `sheets`, and then the frame
    // itself.
    std::map<std::string, std::pair<std::string, Frame>> byName;
    std::map<std::string, Sheet> sheets; // by property-list path
    // Problems are collected here instead of failing at once, since whichever test asks first
    // builds the list; the sheet test reports them.
    std::vector<std::string> errors;
};

const Frames& allFrames()
{
    // Built on the first call and kept for the whole run, so the tests share one parse of the
    // sheets and must treat it as read-only.
    static const Frames frames = []
    {
        Frames f;
        for (const char* folder : {"autores", "spine"})
            for (const std::string& file : listFolder(folder))
            {
                // The length test guards substr, whose start would wrap and throw for a name
                // shorter than the ending.
                if (file.size() < 6 || file.substr(file.size() - 6) != ".plist")
                    continue;
                const std::string path = std::string(folder) + "/" + file;
                Sheet sheet;
                std::string error;
                if (!readSheet(path, sheet, error))
                {
                    f.errors.push_back(error);
                    continue;
                }
                // emplace keeps the first frame of a name and refuses a second, which is how a
                // name found in two sheets is noticed. Lookups then go on with the first one.
                for (const auto& [name, frame] : sheet.frames)
                    if (!f.byName.emplace(name, std::make_pair(path, frame)).second)
                        f.errors.push_back(name + " is in two sheets");
                // The move must stay after the loop above, which still reads sheet.frames.
                f.sheets[path] = std::move(sheet);
            }
        return f;
    }();
    return frames;
}

std::vector<std::string> frameNamesTheGameUses()
{
    std::vector<std::string> names = {
#include "FrameNames.inc"
    };
    const char* endings[] = {".png",      "_vertical.png", "_transverse.png",
                             "_boom.png", "_bs.png",       "_giftbox.png"};
    // Six fruits with six endings give 36 names, from game_screen_icon_strawberry.png to
    // game_screen_icon_raspberries_giftbox.png.
    for (const char* fruit : kFruits)
        for (const char* end : endings)
            names.push_back(std::string("game_screen_icon_") + fruit + end);
    for (const char* n : {"qx",
                          "cake",
                          "liquorice",
                          "ice1",
                          "ice2",
                          "rock1",
                          "rock2",
                          "rock3",
                          "rock4",
                          "rock5",
                          "egg1",
                          "egg2",
                          "egg3",
                          "whitechocolate_1",
                          "whitechocolate_2",
                          "cirrus",
                          "down",
                          "honey",
                          "double",
                          "honeyjar",
                          "jam",
                          "qqlion_3x6",
                          "opt",
                          "transboard1",
                          "transboard2",
                          "transarrow1",
                          "transarrow2",
                          "transboard_marsk",
                          "colorstone_strawberry",
                          "colorstone_lemon",
                          "colorstone_apricot",
                          "colorstone_plum",
                          "colorstone_apple",
                          "colorstone_raspberriesvertical"})
        names.push_back(std::string("game_screen_icon_") + n + ".png");
    // Four quarters with three levels each, both numbers in the name:
    // game_screen_icon_jellycake1_0.png to game_screen_icon_jellycake4_2.png, twelve in all.
    for (int q = 1; q <= 4; ++q)
        for (int level = 0; level <= 2; ++level)
            names.push_back("game_screen_icon_jellycake" + std::to_string(q) + "_" + std::to_string(level) +
                            ".png");
    // Both ends count, so this asks for seventeen tiles.
    for (int t = 0; t <= 16; ++t)
        names.push_back("board_new_tile_" + std::to_string(t) + ".png");
    for (const char* n : {"strawberry",
                          "lemon",
                          "apricot",
                          "plum",
                          "apple",
                          "raspberries",
                          "cake",
                          "ice1",
                          "rock1",
                          "hsx",
                          "boom",
                          "qx",
                          "SwapHorVer",
                          "SwapBombHorVer",
                          "SwapBombBomb",
                          "SwapColorHorVer",
                          "SwapColorBomb",
                          "SwapColorColor",
                          "butterfly2",
                          "butterfly1",
                          "colorstone",
                          "qqlion",
                          "jam"})
        names.push_back(std::string("target_icon_") + n + ".png");
    for (const char* n : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "dollar", "dot"})
        names.push_back(std::string("game_goldshop_button_by_txt_") + n + ".png");
    for (const char* n : {"icon_txt", "btn_close", "icon_gou", "icon_kuang1", "icon_kuang2"})
        names.push_back(std::string("game_reward_") + n + ".png");
    // Three pictures for each of seven days, the day's number straight after the stem, as in
    // game_reward_icon_box3.png.
    for (int d = 1; d <= 7; ++d)
        for (const char* n : {"txt_day", "icon_box", "receive_txt_day"})
            names.push_back(std::string("game_reward_") + n + std::to_string(d) + ".png");
    return names;
}

// A run of numbered frames. Both `first` and `last` belong to it, so 0 to 29 means thirty frames.
struct Animation
{
    // Used as a snprintf format with one int argument, so it must hold exactly one %d and no other
    // conversion.
    const char* pattern;
    int first, last;
};

// Two of the runs start at 0 and the rest at 1, so a new entry must take its first number from the
// frames themselves.
const Animation kAnimations[] = {
    {"baozha9_%d.png", 1, 33},
    {"bigbang01_%d.png", 1, 34},
    {"caodui_%d.png", 1, 28},
    {"effect_jam_%d.png", 1, 30},
    {"effect_jellycake_%d.png", 1, 17},
    {"hechengteshuqizi_%d.png", 1, 22},
    {"hengxiao01_%d.png", 1, 18},
    {"hengxiao02_%d.png", 1, 19},
    {"line01_%d.png", 1, 11},
    {"line02_%d.png", 1, 10},
    {"line03_%d.png", 1, 9},
    {"putongxiaochu_%d.png", 1, 42},
    {"qiaokelironghua_%d.png", 1, 26},
    {"qizibianse_%d.png", 1, 9},
    {"tengman_%d.png", 1, 26},
    {"chuansongmen_%d.png", 0, 29},
    {"effect_transboard_%d.png", 1, 9},
    {"yidongquan_%d.png", 0, 7},
    {"Waiting_%d.png", 1, 8},
};

// The sheet groups the scene changes ask for, besides each scene's own.
const char* const kListedGroups[] = {"zolly_yum_spine_box_#",
                                     "target_icon_#",
                                     "Waiting_#",
                                     "baozha9_#",
                                     "hengxiao01_#",
                                     "hengxiao02_#",
                                     "line01_#",
                                     "line02_#",
                                     "line03_#",
                                     "putongxiaochu_#",
                                     "hechengteshuqizi_#",
                                     "yidongquan_#",
                                     "bigbang01_#",
                                     "board_new_tile_#",
                                     "game_screen_icon_#",
                                     "caodui_#",
                                     "tengman_#",
                                     "bug1_#",
                                     "bug2_#",
                                     "qiaokelironghua_#",
                                     "chuansongmen_#",
                                     "qizibianse_#",
                                     "effect_transboard_#",
                                     "effect_qqlion_star_#",
                                     "effect_jam_#"};

std::string folderOf(const std::string& plist)
{
    // Keeps the slash, so a file name can be added directly: autores/a.plist gives autores/. With
    // no slash rfind returns npos, npos + 1 wraps to 0, and the result is empty.
    return plist.substr(0, plist.rfind('/') + 1);
}

} // namespace

TEST(Package, EveryPromisedFileIsThere)
{
    std::istringstream list(readFile(".inventory"));
    std::string file;
    int count = 0;
    while (std::getline(list, file))
    {
        ++count;
        EXPECT_TRUE(exists(file)) << file;
    }
    // The loop proves nothing when the list has no lines, so the count must show that there was a
    // list to go through.
    EXPECT_GT(count, 100) << "the bake's list of files is missing or short";
}

TEST(Package, SheetsParseAndEveryFrameHasPixels)
{
    const Frames& frames = allFrames();
    // Sheets that could not be read and names found twice were noted while the list was built;
    // each becomes a failure of this test.
    for (const std::string& e : frames.errors)
        ADD_FAILURE() << e;
    // With no sheet at all the loop below would have nothing to check and the test would pass.
    ASSERT_FALSE(frames.sheets.empty());
    for (const auto& [path, sheet] : frames.sheets)
    {
        const Texture texture = decodeTexture(folderOf(path) + sheet.texture);
        // This one stops the test, because the checks after it measure the decoded pixels.
        ASSERT_TRUE(texture.valid()) << path << ": texture " << sheet.texture << " does not decode";
        // Frame rectangles are given in texture pixels, so a texture saved at another size than
        // its list declares would shift all of them.
        EXPECT_EQ(texture.width, sheet.width) << path;
        EXPECT_EQ(texture.height, sheet.height) << path;
        for (const auto& [name, f] : sheet.frames)
        {
            EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.w <= texture.width && f.y + f.h <= texture.height)
                << name;
            EXPECT_GE(texture.visibleArea(f.x, f.y, f.w, f.h), kMinVisiblePixels) << name << " is empty";
            // The packed rectangle is the picture without its clear edges, so it can be as large
            // as the source size but not larger.
            EXPECT_TRUE(f.w <= f.sourceW && f.h <= f.sourceH) << name;
        }
    }
}

TEST(Package, EveryFrameTheGameNamesExists)
{
    const Frames& frames = allFrames();
    for (const std::string& name : frameNamesTheGameUses())
        EXPECT_TRUE(frames.byName.count(name)) << name;
    for (const Animation& a : kAnimations)
        for (int n = a.first; n <= a.last; ++n)
        {
            char name[96];
            // The name is built just as the table gives it, without zero padding: Waiting_%d.png
            // with 1 to 8 asks for Waiting_1.png up to Waiting_8.png.
            std::snprintf(name, sizeof name, a.pattern, n);
            EXPECT_TRUE(frames.byName.count(name)) << name;
        }
}

TEST(Package, SheetGroupsAreNumberedFromZeroWithoutGaps)
{
    for (const char* scene : {"HomeScene", "StageScene", "GameScene", "AutoCommon"})
        EXPECT_FALSE(groupMembers(scene).empty()) << scene;
    for (const char* stem : kListedGroups)
    {
        // A skeleton's sheet lies beside its atlas; every other group in autores/.
        if (exists(std::string("spine/") + stem + "0.plist"))
            continue;
        EXPECT_FALSE(groupMembers(stem).empty()) << stem;
    }
    // Besides the listed groups, every stem found in the folder is checked, so a new group is
    // covered without being added to a table.
    std::set<std::string> stems;
    for (const std::string& f : listFolder("autores"))
        if (f.size() > 7 && f.substr(f.size() - 6) == ".plist")
        {
            // Walks back from the ending over the digits: line01_#10.plist stops at the # and
            // gives line01_#, the same stem as line01_#0.plist. The digits inside line01 stay,
            // since the walk ends at the first character that is not a digit.
            size_t end = f.size() - 6;
            while (end > 0 && std::isdigit(static_cast<unsigned char>(f[end - 1])))
                --end;
            stems.insert(f.substr(0, end));
        }
    for (const std::string& stem : stems)
    {
        const std::vector<int> members = groupMembers(stem);
        // The numbers must equal their own positions: 0, 1, 2 passes, while 0, 1, 3 fails at
        // position 2, and a group starting at 1 fails at once.
        for (size_t i = 0; i < members.size(); ++i)
            EXPECT_EQ(members[i], int(i)) << stem << " has a gap";
    }
}

TEST(Package, ResourceListsNameLoadableDisjointSheets)
{
    rapidjson::Document common, scene;
    common.Parse(readFile("autores/json/common.json").c_str());
    scene.Parse(readFile("autores/json/sceneTo%.json").c_str());
    ASSERT_TRUE(common.IsArray());
    // The order matters: HasMember may only be asked of an object, and the member must exist
    // before its type is read.
    ASSERT_TRUE(scene.IsObject() && scene.HasMember("AutoCommon") && scene["AutoCommon"].IsArray());
    // One set runs through the whole test, filled first with the groups the scene changes list. A
    // stem that any of the three sources repeats then fails to insert.
    std::set<std::string> seen(std::begin(kListedGroups), std::end(kListedGroups));
    for (const auto& stem : common.GetArray())
    {
        const std::string s = stem.GetString();
        // A stem may name one sheet as it stands or a numbered group, and for a group its sheet 0
        // is enough here; gaps are looked for in the test above.
        EXPECT_TRUE(exists("autores/" + s + ".plist") || exists("autores/" + s + "0.plist")) << s;
        EXPECT_TRUE(s.find("HomeScene") != std::string::npos || s.find("StageScene") != std::string::npos ||
                    s.find("GameScene") != std::string::npos)
            << s << " belongs to no scene";
        EXPECT_TRUE(seen.insert(s).second) << s << " is in two lists";
    }
    for (const auto& entry : scene["AutoCommon"].GetArray())
    {
        std::string s = entry.GetString();
        // Entries here carry an extension, which the stems of the other lists do not, so it is cut
        // off before comparing. An entry without a dot stays whole, because substr then runs to
        // the end.
        s = s.substr(0, s.rfind('.'));
        EXPECT_FALSE(groupMembers(s).empty()) << s;
        EXPECT_TRUE(seen.insert(s).second) << s << " is in two lists";
    }
}

TEST(Package, LoosePicturesDecodeAndAreNotEmpty)
{
    const char* const loose[] = {"single/game_map_bg.png",
                                 "single/game_screen_bg.jpg",
                                 "single/game_home_logo.png",
                                 "single/game_loading_icon_loading.png",
                                 "single/game_loading_icon_progressbar.png",
                                 "single/game_loading_icon_progressbar_1.png",
                                 "single/game_map_icon_clouds.png",
                                 "single/game_map_icon_route.png",
                                 "single/game_map_lv_sweetroom1.png",
                                 "single/game_map_lv_sweetroom6.png",
                                 "single/game_beganbox_bg.png",
                                 "single/game_goldshop_box.png",
                                 "single/game_popup_1.png",
                                 "single/game_rookie_icon_box.png",
                                 "single/game_share_box_large.png",
                                 "single/game_share_box_medium.png",
                                 "single/game_share_box_small.png",
                                 "single/ring_0.png"};
    for (const char* name : loose)
    {
        // The names are relative to autores/, the way the game finds them through its search
        // paths, while decodeTexture takes a path from the package's root.
        const Texture t = decodeTexture(std::string("autores/") + name);
        ASSERT_TRUE(t.valid()) << name;
        EXPECT_GE(t.visibleArea(0, 0, t.width, t.height), kMinVisiblePixels) << name;
    }
    const Texture route = decodeTexture("autores/single/game_map_icon_route.png");
    EXPECT_EQ(route.width, 927);
    EXPECT_EQ(route.height, 1920);
    const Texture background = decodeTexture("autores/single/game_map_bg.png");
    // Alpha adds up to width times height only when each pixel is fully opaque, so one translucent
    // pixel is enough to fail this.
    EXPECT_DOUBLE_EQ(background.visibleArea(0, 0, background.width, background.height),
                     double(background.width) * background.height)
        << "backgrounds are opaque";
}

TEST(Package, BoardPicturesHaveTheirCellSizes)
{
    const Frames& frames = allFrames();
    const auto tile = frames.byName.find("board_new_tile_0.png");
    // Stops the test when the frame is missing, since the lines below read through the iterator.
    ASSERT_NE(tile, frames.byName.end());
    EXPECT_EQ(tile->second.second.sourceW, 114);
    // Equal to the source width, which means that no clear column was trimmed from either side.
    EXPECT_EQ(tile->second.second.w, 114) << "the stencil cell is opaque to its edges";
    const auto bear = frames.byName.find("game_screen_icon_qqlion_3x6.png");
    ASSERT_NE(bear, frames.byName.end());
    // Three by six cells of 114 pixels: 3 * 114 = 342 and 6 * 114 = 684. A change of the tile's
    // size above has to change these too.
    EXPECT_EQ(bear->second.second.sourceW, 342);
    EXPECT_EQ(bear->second.second.sourceH, 684);
}

TEST(Package, FontsParseWithLargeGlyphs)
{
    for (const char* name :
         {"game_font_whitecoffe", "game_font_purple", "game_font_mapstar", "pinwhorl_purplerocko_noshadow",
          "pinwhorl_whitered_outline", "pinwhorl_whiterocko_noshadow"})
    {
        std::istringstream fnt(readFile(std::string("fonts/") + name + ".fnt"));
        std::string line, page;
        // `declared` starts at -1, which no count of lines can equal, so a font without its
        // "chars" line fails even if it has no glyphs.
        int chars = 0, declared = -1, lineHeight = 0;
        while (std::getline(fnt, line))
        {
            // The space in each prefix is needed: "char " must not match the "chars " line, or the
            // count would be one too high. The page's name runs from after file=" (six characters)
            // to the last quote of the line, so file must be the last quoted value there.
            if (line.rfind("page ", 0) == 0)
                page = line.substr(line.find("file=\"") + 6, line.rfind('"') - line.find("file=\"") - 6);
            else if (line.rfind("chars ", 0) == 0)
                std::sscanf(line.c_str(), "chars count=%d", &declared);
            else if (line.rfind("common ", 0) == 0)
                std::sscanf(line.c_str(), "common lineHeight=%d", &lineHeight);
            else if (line.rfind("char ", 0) == 0)
                ++chars;
        }
        EXPECT_EQ(chars, declared) << name;
        EXPECT_GE(lineHeight, 80) << name << ": screens draw fonts at 0.15 to 0.5, so glyphs must be large";
        const Texture t = decodeTexture(std::string("fonts/") + page);
        ASSERT_TRUE(t.valid()) << name << " page " << page;
        // A far higher floor than for a single picture, because this page holds all the glyphs of
        // a font.
        EXPECT_GE(t.visibleArea(0, 0, t.width, t.height), 1000.0) << name;
    }
}

TEST(Package, ParticleSystemsNameTexturesThatExist)
{
    int files = 0;
    for (const std::string& file : listFolder("effect"))
    {
        if (file.size() < 6 || file.substr(file.size() - 6) != ".plist")
            continue;
        ++files;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(readFile("effect/" + file).c_str())) << file;
        std::string texture;
        int fields = 0;
        // In a property list's dict each key is followed by its value as the next element. The
        // loop goes from key to key and counts them, and the plain next_sibling() of the "texture"
        // key is its value.
        for (pugi::xml_node k = doc.child("plist").child("dict").child("key"); k;
             k = k.next_sibling("key"), ++fields)
            if (std::string(k.text().get()) == "texture")
                texture = k.next_sibling().text().get();
        // An exact count, so a field that is lost or added shows up here even when the file is
        // still well formed.
        EXPECT_EQ(fields, 32) << file;
        EXPECT_TRUE(exists("effect/" + texture)) << file << " names " << texture;
        const Texture t = decodeTexture("effect/" + texture);
        EXPECT_GE(t.visibleArea(0, 0, t.width, t.height), kMinVisiblePixels) << texture;
    }
    // Exact as well: adding or removing a particle system means changing this number.
    EXPECT_EQ(files, 12);
}

TEST(Package, SkeletonsHaveTheirRegionsAndAnimations)
{
    const struct
    {
        const char* name;
        const char* atlas;
        std::vector<std::string> animations;
    } skeletons[] = {
        {"bug1", "bug1_#0.atlas", {"breath", "move", "dead", "split_breath"}},
        {"bug2", "bug2_#0.atlas", {"breath", "move", "dead", "split_breath"}},
        {"zolly_yum_spine_box", "zolly_yum_spine_box_#0.atlas", {"breath", "open"}},
    };
    for (const auto& s : skeletons)
    {
        rapidjson::Document skeleton, atlas;
        skeleton.Parse(readFile(std::string("spine/") + s.name + ".json").c_str());
        atlas.Parse(readFile(std::string("spine/") + s.atlas).c_str());
        // Both must be objects before anything is looked up by name below.
        ASSERT_TRUE(skeleton.IsObject() && atlas.IsObject()) << s.name;
        const Texture t = decodeTexture(std::string("spine/") + atlas["texture"].GetString());
        ASSERT_TRUE(t.valid()) << s.name;
        // Filled while the bones are read in file order, then used to check the slots and
        // animations, so this loop has to come first.
        std::set<std::string> bones;
        for (const auto& b : skeleton["bones"].GetArray())
        {
            // A null parent marks a root. Any other parent must already be in the set, so a child
            // listed before its parent fails even though both are in the file.
            const std::string parent = b["parent"].IsNull() ? "" : b["parent"].GetString();
            EXPECT_TRUE(parent.empty() || bones.count(parent)) << s.name << ": parents come first";
            bones.insert(b["name"].GetString());
        }
        for (const auto& slot : skeleton["slots"].GetArray())
        {
            EXPECT_TRUE(bones.count(slot["bone"].GetString())) << s.name;
            const auto& region = atlas["regions"][slot["region"].GetString()];
            // The rectangle is x, y, width and height in the atlas texture, in the order
            // visibleArea takes them.
            const auto& r = region["rect"];
            EXPECT_GE(t.visibleArea(r[0].GetInt(), r[1].GetInt(), r[2].GetInt(), r[3].GetInt()),
                      kMinVisiblePixels)
                << s.name << "/" << slot["region"].GetString();
        }
        for (const std::string& a : s.animations)
        {
            // Stops the test, because rapidjson does not allow operator[] with a name the object
            // lacks.
            ASSERT_TRUE(skeleton["animations"].HasMember(a.c_str())) << s.name << " lacks " << a;
            const auto& anim = skeleton["animations"][a.c_str()];
            EXPECT_GT(anim["duration"].GetDouble(), 0.0);
            // The members of "bones" are keyed by bone name, so an animation that moves a bone the
            // skeleton does not have is caught here.
            for (const auto& b : anim["bones"].GetObject())
                EXPECT_TRUE(bones.count(b.name.GetString())) << s.name << "/" << a;
        }
    }
}

// What a level holds in memory at most: its own sheets, the once-loaded ones, fonts, particle
// textures and the loose pictures its dialogs show. Home and map pictures, and those of the dialogs
// only the map opens (shop, check-in, settings), are released before.
bool loadedInLevel(const std::string& rel)
{
    // These are matched anywhere in the path, so one entry can cover a family: single/game_map_lv_
    // takes in both sweetroom pictures checked above.
    const char* const notInLevel[] = {"HomeScene",
                                      "StageScene",
                                      "Waiting_#",
                                      "zolly_yum_spine_box_#",
                                      "single/game_map_lv_",
                                      "single/game_map_icon_route",
                                      "single/game_map_icon_clouds",
                                      "single/game_loading_",
                                      "single/game_home_logo",
                                      "single/game_goldshop_box",
                                      "single/game_popup_1",
                                      "single/game_beganbox_bg",
                                      "TestQizi_1/"};
    for (const char* n : notInLevel)
        if (rel.find(n) != std::string::npos)
            return false;
    // Whatever is not listed counts as loaded, so a new picture adds to the level's total until it
    // is named above.
    return true;
}

TEST(Package, FitsItsSizeBudgets)
{
    long bytes = 0;
    double levelTextures = 0.0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(packageDir()))
    {
        if (!e.is_regular_file())
            continue;
        // Counts each regular file, twins and home or map pictures included, since the package's
        // size is about what ships and not what is loaded.
        bytes += long(e.file_size());
        const std::string rel = e.path().lexically_relative(packageDir()).string();
        int w = 0, h = 0;
        const std::string data = readFile(rel);
        // A loose picture ships under its own name and under its ".webp" twin; only one is loaded.
        const bool twin =
            e.path().extension() == ".webp" && rel.find("single/") != std::string::npos &&
            (std::filesystem::exists(std::filesystem::path(e.path()).replace_extension(".png")) ||
             std::filesystem::exists(std::filesystem::path(e.path()).replace_extension(".jpg")));
        // WebPGetInfo goes by the file's content and not its extension, so a .png or .jpg name
        // that holds WebP data is counted, while lists, fonts' text and sounds return 0 and add
        // nothing. For single/ring_0.png with a single/ring_0.webp beside it, only the first adds
        // to the total.
        if (!twin && loadedInLevel(rel) &&
            WebPGetInfo(reinterpret_cast<const uint8_t*>(data.data()), data.size(), &w, &h))
            levelTextures += double(w) * h * 4.0 * kMipmapShare;
    }
    EXPECT_LE(bytes, kMaxPackageBytes);
    EXPECT_LE(levelTextures, kMaxLevelTextureBytes);
    std::printf("package %.1f MB, level textures %.1f MB\n", bytes / 1048576.0, levelTextures / 1048576.0);
}

namespace
{
std::string artDir()
{
    // Without the variable the art is looked for under the current folder, so the test then has to
    // be run from the source root.
    const char* source = std::getenv("QUILLMERE_SOURCE_DIR");
    return std::string(source ? source : ".") + "/Resources/art";
}

// The inventory's entry of a sheet frame: its template and parameters.
const rapidjson::Value* inventoryEntry(const rapidjson::Value& sheets, const std::string& frame)
{
    // Goes through the sheets in order and returns the first entry of that name. The pointer leads
    // into the caller's document, which must outlive it and stay unchanged.
    for (auto sheet = sheets.MemberBegin(); sheet != sheets.MemberEnd(); ++sheet)
        for (const auto& entry : sheet->value["frames"].GetArray())
            if (entry["name"].GetString() == frame)
                return &entry;
    return nullptr;
}

// The document with `words` given as `standIn` wherever a text element shows them.
std::string textReplaced(std::string svg, const std::string& words, const std::string& standIn)
{
    // Works on its own copy, so the caller can compare the result with the original. Words outside
    // text elements, in an id for instance, are left alone. `standIn` must not contain `words`,
    // because the search goes on from where the replacement begins.
    for (size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1))
    {
        const size_t end = svg.find("</text>", at);
        for (size_t w = svg.find(words, at); w != std::string::npos && w < end; w = svg.find(words, w))
            svg.replace(w, words.size(), standIn);
    }
    return svg;
}

// How many pixels of the frame, as its sheet holds it, stand apart from a drawing of the whole
// picture: the frame keeps the part of it within its clear edges, placed by its offset.
size_t pixelsApart(const Texture& sheet, const Frame& f, const bake::Image& drawn)
{
    // Allowed difference for one channel out of 255, so that small rounding in drawing and packing
    // does not count as another picture.
    constexpr int kNear = 8;
    // The offset is from the centre of the whole picture to the centre of the kept part. With
    // sourceW 100, w 60 and ox 5, left is 5 + 50 - 30 = 25.
    const int left = static_cast<int>(std::lround(f.ox + f.sourceW / 2.0 - f.w / 2.0));
    // The vertical offset points up while rows count down, hence the minus: with sourceH 100, h 60
    // and oy 5, top is 50 - 5 - 30 = 15.
    const int top = static_cast<int>(std::lround(f.sourceH / 2.0 - f.oy - f.h / 2.0));
    size_t apart = 0;
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x)
        {
            // Four bytes a pixel, rows of the whole sheet's width; the frame's own x and y are
            // added because `sheet` holds all its frames.
            const uint8_t* held = &sheet.rgba[(size_t(f.y + y) * size_t(sheet.width) + size_t(f.x + x)) * 4];
            const uint8_t* drew = drawn.pixel(left + x, top + y);
            // Clear pixels keep no colour worth comparing.
            const int channels = held[3] == 0 && drew[3] == 0 ? 0 : 4;
            for (int c = 0; c < channels; ++c)
                if (std::abs(int(held[c]) - int(drew[c])) > kNear)
                {
                    ++apart;
                    // Leaves the channel loop, so a pixel counts once however many of its channels
                    // differ, and the result can be compared with the frame's area.
                    break;
                }
        }
    return apart;
}
} // namespace

// Pictures with words call each piece by the name the help and the README use, and a button says
// where it leads. The pictures are those the game loads: each frame of the package is what its
// template draws with those words, and not what it draws with others in their place.
TEST(Package, PicturesNameThingsAsTheGameDoes)
{
    rapidjson::Document inventory;
    {
        // Opened directly because the inventory lies with the art sources, and readFile takes
        // paths within the package.
        std::ifstream in(artDir() + "/inventory/ui.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        inventory.Parse(text.str().c_str());
    }
    ASSERT_TRUE(inventory.IsObject() && inventory.HasMember("sheets"));
    bake::SvgLibrary templates(artDir());
    std::string error;
    ASSERT_TRUE(templates.load(error)) << error;
    const struct
    {
        const char* frame;
        const char* words;
        const char* standIn;
    } cases[] = {
        {"game_rookie_txt_04.png", "colour piece", "rainbow gem"}, // the tutorial of five in a row
        {"game_ad_button_home.png", "Map", "Home"},                // pause and level failed: back to the map
        {"game_help_nr_2.png", "colour piece", "rainbow gem"},     // the help's page of special pieces
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.frame);
        const auto found = allFrames().byName.find(c.frame);
        ASSERT_NE(found, allFrames().byName.end()) << "not in the package";
        const auto& [sheetPath, frame] = found->second;
        // at() finds the sheet because allFrames records a frame's path and the sheet under that
        // path together.
        const Texture sheet = decodeTexture(folderOf(sheetPath) + allFrames().sheets.at(sheetPath).texture);
        ASSERT_TRUE(sheet.valid());
        const rapidjson::Value* entry = inventoryEntry(inventory["sheets"], c.frame);
        ASSERT_NE(entry, nullptr);
        std::string svg;
        ASSERT_TRUE(templates.compose((*entry)["svg"].GetString(), bake::paramsOf(*entry), svg, error))
            << error;
        const std::string other = textReplaced(svg, c.words, c.standIn);
        // If the words were in no text element, both drawings would be the same and the comparison
        // below could not tell them apart.
        ASSERT_NE(other, svg) << "no text of the picture says \"" << c.words << "\"";
        bake::Image withWords, withOthers;
        // Drawn at the untrimmed source size, since pixelsApart places the packed part within the
        // whole picture.
        ASSERT_TRUE(bake::SvgLibrary::render(svg, frame.sourceW, frame.sourceH, withWords, error)) << error;
        ASSERT_TRUE(bake::SvgLibrary::render(other, frame.sourceW, frame.sourceH, withOthers, error))
            << error;
        const size_t area = size_t(frame.w) * size_t(frame.h);
        // At most half a percent may differ from the right words and at least one percent must
        // differ from the others. For a frame of 200 by 100, 20000 pixels, that is up to 100 and
        // no fewer than 200, so one picture cannot meet both limits by being vaguely like each.
        EXPECT_LE(pixelsApart(sheet, frame, withWords), area / 200)
            << "the package's picture does not show \"" << c.words << "\"";
        EXPECT_GE(pixelsApart(sheet, frame, withOthers), area / 100)
            << "the package's picture looks the same with \"" << c.standIn << "\"";
    }
}
