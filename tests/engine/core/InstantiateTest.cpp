/*
 * Tests how JSON documents become live objects: a Prefab copied by Instantiate, a live object
 * copied again, and whole scenes that place templates and override parts of them. Linker serves as
 * the probe, with a field for each kind of value and reference the documents use. Several tests
 * build one document by two routes, the general builder and the prepared form, and require the
 * same objects and the same log lines. Tests that place templates install a resolver before
 * building and clear it at the end, since it refers to their local JSON.
 */
#include "CoreFixture.h"

#include <nlohmann/json.hpp>

#include "engine/core/ObjectBuilder.h"

using namespace Ink;
using nlohmann::json;

namespace {

enum class Side { Left = 0, Right = 1 };
// Runs at static initialisation, so the names are known before a test reads "m_side": "Right". A
// plain number is accepted as well, as the "m_side": 1 case further down shows.
const bool s_sideNames = EnumNames<Side>::Register({{"Left", 0}, {"Right", 1}});

// A nested value type: its fields are read from an object inside the component. The default hp of
// 3 differs from the 9 in PREFAB, so a field that was not read would show.
struct Stats {
    int hp = 3;
    std::string title;
    template <class B>
    static void Reflect(B& b) {
        b.Field("hp", &Stats::hp).Field("title", &Stats::title);
    }
};

class Linker : public Component {
public:
    // PREFAB gives this field and the next two the same id, "leaf". The field's type decides what
    // the reference becomes: the object, its Linker or its Transform.
    Ref<GameObject> m_target;
    Ref<Linker> m_peer;
    Ref<Transform> m_anchor;
    std::vector<Ref<GameObject>> m_list;
    float m_speed = 1.f;
    Side m_side = Side::Left;
    Color m_color;
    Vector3 m_offset{0.f};
    Stats m_stats;
    // Not listed in Reflect, so it is no document field; it just counts how often Awake ran on
    // this instance.
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
    template <class B>
    static void Reflect(B& b) {
        b.Field("m_target", &Linker::m_target)
            .Field("m_peer", &Linker::m_peer)
            .Field("m_anchor", &Linker::m_anchor)
            .Field("m_list", &Linker::m_list)
            .Field("m_speed", &Linker::m_speed)
            .Field("m_side", &Linker::m_side)
            .Field("m_color", &Linker::m_color)
            .Field("m_offset", &Linker::m_offset)
            .Field("m_stats", &Linker::m_stats);
    }
};
INK_REGISTER_TYPE(Linker);

// The root refers forward to the leaf, and the leaf refers back to the root's Linker by a
// component id. References therefore cannot all be resolved while the tree is read top to bottom.
// The leaf starts inactive, and the list ends in null on purpose.
const char* PREFAB = R"({
  "name": "Root", "id": "root", "position": [1, 2, 3],
  "components": [{"type": "Linker", "id": "rootLinker", "m_target": {"$ref": "leaf"}, "m_peer": {"$ref": "leaf"},
                  "m_anchor": {"$ref": "leaf"}, "m_list": [{"$ref": "root"}, {"$ref": "leaf"}, null],
                  "m_speed": 2.5, "m_side": "Right", "m_color": "#FF000080", "m_offset": [0, 1, 0],
                  "m_stats": {"hp": 9, "title": "boss"}}],
  "children": [{"name": "Leaf", "id": "leaf", "active": false, "position": [0, 1, 0],
                "components": [{"type": "Linker", "m_peer": {"$ref": "rootLinker"}}]}]
})";

class InstantiateTest : public InkTest::CoreFixture {};

TEST_F(InstantiateTest, TemplateFieldsAndInternalReferencesResolve) {
    Prefab prefab("Prefabs/Test", json::parse(PREFAB));
    GameObject* a = Instantiate(&prefab);
    ASSERT_NE(a, nullptr);
    auto* l = a->GetComponent<Linker>();
    ASSERT_NE(l, nullptr);
    GameObject* leaf = a->transform()->Find("Leaf")->gameObject();
    EXPECT_EQ(l->m_target.Get(), leaf);
    EXPECT_EQ(l->m_peer.Get(), leaf->GetComponent<Linker>()) << "an object id resolves to its component";
    EXPECT_EQ(l->m_anchor.Get(), leaf->transform());
    ASSERT_EQ(l->m_list.size(), 3u);
    EXPECT_EQ(l->m_list[0].Get(), a);
    // The null entry keeps its place in the list as an empty reference; it is not dropped.
    EXPECT_FALSE(l->m_list[2]);
    EXPECT_FLOAT_EQ(l->m_speed, 2.5f);
    EXPECT_EQ(l->m_side, Side::Right);
    // The last two hex digits are alpha: 80 is 128 of 255.
    EXPECT_NEAR(l->m_color.a, 128.f / 255.f, 1e-6);
    EXPECT_EQ(l->m_stats.hp, 9);
    EXPECT_EQ(l->m_stats.title, "boss");
    EXPECT_EQ(leaf->GetComponent<Linker>()->m_peer.Get(), l);
    EXPECT_EQ(l->awakeCount, 1);
    EXPECT_EQ(leaf->GetComponent<Linker>()->awakeCount, 0) << "inactive child waits for activation";
    // World height is the root's 2 plus the leaf's local 1. The pose is right even though the leaf
    // is inactive.
    EXPECT_FLOAT_EQ(leaf->transform()->position().y, 3.f);
}

TEST_F(InstantiateTest, CopyOfLiveObjectRemapsInternalReferencesAndKeepsExternalOnes) {
    GameObject* outside = GameObject::Create("Outside");
    Prefab prefab("Prefabs/Test", json::parse(PREFAB));
    GameObject* a = Instantiate(&prefab);
    // Fills the entry that was null with an object outside the copied tree. A copy has no
    // counterpart for it, so the reference must stay as it is.
    a->GetComponent<Linker>()->m_list[2] = Ref<GameObject>(outside);
    // Set on the live object after it was built, so the copy must show 7 and not the template's
    // 2.5.
    a->GetComponent<Linker>()->m_speed = 7.f;

    GameObject* b = Instantiate(a, Vector3(10, 0, 0), Quat::Identity());
    auto* lb = b->GetComponent<Linker>();
    GameObject* leafB = b->transform()->Find("Leaf")->gameObject();
    EXPECT_NE(b, a);
    EXPECT_EQ(lb->m_target.Get(), leafB);
    EXPECT_EQ(lb->m_list[0].Get(), b);
    EXPECT_EQ(lb->m_list[2].Get(), outside);
    EXPECT_FLOAT_EQ(lb->m_speed, 7.f);
    EXPECT_EQ(leafB->GetComponent<Linker>()->m_peer.Get(), lb);
    EXPECT_FLOAT_EQ(b->transform()->position().x, 10.f);
}

TEST_F(InstantiateTest, UnderParentKeepsLocalPoseOrWorldPose) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({100, 0, 0});
    Prefab prefab("Prefabs/Test", json::parse(PREFAB));
    GameObject* local = Instantiate(&prefab, parent->transform());
    // Without an explicit position the template's own x of 1 counts as local: 100 + 1.
    EXPECT_FLOAT_EQ(local->transform()->position().x, 101.f);
    GameObject* world = Instantiate(&prefab, Vector3(5, 0, 0), Quat::Identity(), parent->transform());
    // An explicit position is a world position even with a parent, so x is 5 and not 105.
    EXPECT_FLOAT_EQ(world->transform()->position().x, 5.f);
    EXPECT_EQ(world->transform()->parent(), parent->transform());
}

TEST_F(InstantiateTest, BadInputLogsTheFileAndFieldAndSkips) {
    const char* bad = R"({"name": "Root", "components": [
        {"type": "NoSuchType"},
        {"type": "Linker", "m_speed": "fast", "m_unknown": 1, "m_target": {"$ref": "missing"}}]})";
    Prefab prefab("Prefabs/Bad", json::parse(bad));
    // Capturing starts after the Prefab exists, so the counts below cover what Instantiate
    // reports.
    LogCapture capture;
    GameObject* go = Instantiate(&prefab);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Prefabs/Bad: object 'Root' > component 'NoSuchType'"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "field 'm_speed': expected a number"), 1);
    // An unknown key is only a warning, while a wrong value, an unknown type or an unresolved
    // reference is an error. None of them stops the build: the Linker is still made, and m_speed
    // keeps its default of 1.
    EXPECT_EQ(capture.Count(LogLevel::Warning, "field 'm_unknown'"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "reference 'missing'"), 1);
    auto* l = go->GetComponent<Linker>();
    ASSERT_NE(l, nullptr);
    EXPECT_FLOAT_EQ(l->m_speed, 1.f);
}

TEST_F(InstantiateTest, SceneEntriesCanPlaceTemplatesWithOverrides) {
    const nlohmann::json prefab = json::parse(PREFAB);
    // The resolver hands out a pointer to the local JSON, which must stay alive and unchanged
    // while scenes are built. A null result means that there is no such template.
    ObjectBuilder::SetPrefabResolver([&](const std::string& path) { return path == "Prefabs/Test" ? &prefab : nullptr; });
    const char* scene = R"({"objects": [
        {"prefab": "Prefabs/Test", "name": "Placed", "position": [7, 0, 0], "children": [{"name": "Extra"}]},
        {"prefab": "Prefabs/Missing"}]})";
    Scene* s = SceneManager::CreateScene("S");
    LogCapture capture;
    ASSERT_TRUE(ObjectBuilder::BuildScene(json::parse(scene), *s, "Scenes/S"));
    auto roots = s->GetRootGameObjects();
    // The entry with the missing template yields no object at all, so two entries give one root.
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->GetName(), "Placed");
    EXPECT_FLOAT_EQ(roots[0]->transform()->position().x, 7.f);
    EXPECT_NE(roots[0]->transform()->Find("Leaf"), nullptr);
    EXPECT_NE(roots[0]->transform()->Find("Extra"), nullptr);
    EXPECT_EQ(roots[0]->GetComponent<Linker>()->m_target.Get(), roots[0]->transform()->Find("Leaf")->gameObject());
    EXPECT_EQ(capture.Count(LogLevel::Error, "template 'Prefabs/Missing' not found"), 1);
    // The lambda holds a reference to the local prefab, so it has to be removed before this test
    // returns.
    ObjectBuilder::SetPrefabResolver(nullptr);
}

// Templates are prepared once and copied from the prepared form; a copy must be what the
// general builder makes of the same document.
TEST_F(InstantiateTest, PreparedCopiesMatchTheGeneralBuilder) {
    struct Case {
        const char* text;
        // Whether the document gets a prepared form. Here an unknown key, an unknown component
        // type or a layer of the wrong type rules it out, and Instantiate must still give the same
        // result.
        bool prepared;
    };
    // The second document mixes the accepted spellings: scale as one number or three, rotation as
    // four numbers or three, an enum by number and a null tag.
    const Case cases[] = {
        {PREFAB, true},
        {R"({"name": "Pose", "tag": "Player", "layer": 3, "active": true, "scale": 2, "rotation": [0, 0, 0.7071068, 0.7071068],
             "components": [{"type": "Linker", "enabled": false, "m_speed": 4, "m_side": 1}],
             "children": [{"name": "A", "active": false, "scale": [1, 2, 3], "rotation": [0, 90, 0],
                           "children": [{"name": "B", "tag": null, "components": [{"type": "Linker"}]}]}]})",
         true},
        {R"({"name": "Odd", "colour": 1, "components": [{"type": "Linker", "m_speed": 3}]})", false},
        {R"({"name": "Odd", "components": [{"type": "Linker", "m_nope": 3}, {"type": "NoSuchType"}]})", false},
        {R"({"name": "Odd", "layer": "x", "children": [{"name": "C"}]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Prefab prefab("Prefabs/Case", json::parse(c.text));
        EXPECT_EQ(prefab.Prepared() != nullptr, c.prepared);
        LogCapture copyLog;
        GameObject* copy = Instantiate(&prefab);
        // Taken before Clear, so that the same capture can start empty for the second route.
        const auto copyLines = copyLog.Lines();
        copyLog.Clear();
        LoadContext ctx("Prefabs/Case");
        GameObject* built = ObjectBuilder::Build(prefab.Root(), SceneManager::GetActiveScene(), nullptr, ctx, "Prefabs/Case");
        // Instantiate does everything in one call. On this route the fixups held by the context
        // are run by hand, after Build and before the objects are compared.
        ctx.RunFixups();
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(built, nullptr);
        // Writing both trees back to JSON compares children, components and fields in one step,
        // without a check per field.
        EXPECT_EQ(ObjectBuilder::Write(copy), ObjectBuilder::Write(built));
        ASSERT_EQ(copyLines.size(), copyLog.Lines().size());
        for (size_t i = 0; i < copyLines.size(); ++i) EXPECT_EQ(copyLines[i].text, copyLog.Lines()[i].text);
    }
}

TEST_F(InstantiateTest, ValueFaultsOfAPreparedTemplateAreReportedAtEveryCopy) {
    Prefab prefab("Prefabs/Faulty", json::parse(R"({"name": "Root", "children": [{"name": "Leaf",
        "components": [{"type": "Linker", "m_speed": "fast", "m_target": {"$ref": "missing"}}]}]})"));
    // A wrong value or a missing reference does not keep a template from being prepared, unlike
    // the unknown keys in the test above. The fault is then reported with each copy, hence the
    // counts of 2 below.
    ASSERT_NE(prefab.Prepared(), nullptr);
    LogCapture log;
    for (int i = 0; i < 2; ++i) ASSERT_NE(Instantiate(&prefab, Vector3(1, 0, 0), Quat::Identity()), nullptr);
    // The place names the file and then the path down to the component, so a prepared copy must
    // still know where in the document a value came from.
    const std::string place = "Prefabs/Faulty: object 'Root' > object 'Leaf' > component 'Linker' > field ";
    EXPECT_EQ(log.Count(LogLevel::Error, place + "'m_speed': expected a number"), 2);
    EXPECT_EQ(log.Count(LogLevel::Error, place + "'m_target': reference 'missing'"), 2);
}

TEST_F(InstantiateTest, APreparedSceneBuildsWhatItsFileDescribes) {
    const json prefab = json::parse(PREFAB);
    ObjectBuilder::SetPrefabResolver([&](const std::string& path) { return path == "Prefabs/Test" ? &prefab : nullptr; });
    const json file = json::parse(R"({"objects": [
        {"name": "Plain", "id": "plain", "position": [1, 0, 0], "components": [{"type": "Linker", "m_target": {"$ref": "kid"},
         "m_speed": "slow"}], "children": [{"name": "Kid", "id": "kid"}]},
        {"prefab": "Prefabs/Test", "name": "Placed", "position": [0, 5, 0], "children": [{"name": "Extra"}]},
        {"prefab": "Prefabs/Missing"},
        {"name": "Faulty", "bogus": true, "components": [{"type": "Linker", "m_peer": {"$ref": "nobody"}}]}]})");
    // Made after the resolver is installed, so the templates the file places can be found from
    // here on.
    const PreparedScene prepared(file, "Scenes/P");
    Scene* fromFile = SceneManager::CreateScene("FromFile");
    Scene* fromPrepared = SceneManager::CreateScene("FromPrepared");
    LogCapture fileLog;
    ASSERT_TRUE(ObjectBuilder::BuildScene(file, *fromFile, "Scenes/P"));
    // fileLog is still alive at this point. The equal line counts below hold only if this newer
    // capture keeps the second build's lines away from it.
    LogCapture preparedLog;
    ASSERT_TRUE(ObjectBuilder::BuildScene(prepared, *fromPrepared, "Scenes/P"));
    auto a = fromFile->GetRootGameObjects(), b = fromPrepared->GetRootGameObjects();
    ASSERT_EQ(a.size(), 3u) << "the missing template is skipped";
    ASSERT_EQ(b.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(ObjectBuilder::Write(a[i]), ObjectBuilder::Write(b[i]));
    ASSERT_EQ(preparedLog.Lines().size(), 4u) << "a value fault, a missing template, an unknown key, a missing reference";
    ASSERT_EQ(fileLog.Lines().size(), preparedLog.Lines().size());
    for (size_t i = 0; i < fileLog.Lines().size(); ++i) EXPECT_EQ(fileLog.Lines()[i].text, preparedLog.Lines()[i].text);
    EXPECT_EQ(b[0]->GetComponent<Linker>()->m_target.Get(), b[0]->transform()->Find("Kid")->gameObject());
    EXPECT_NE(b[1]->transform()->Find("Extra"), nullptr);
    // The entry's position replaces the template's instead of adding to it: y is 5, not 2 + 5.
    EXPECT_FLOAT_EQ(b[1]->transform()->position().y, 5.f);
    ObjectBuilder::SetPrefabResolver(nullptr);
}

// Builds a scene file both ways (general and prepared) and checks each with the same probe.
template <class Probe>
void BothBuilders(const json& file, Probe probe) {
    // Built once, before either scene, so a caller must have its resolver in place before calling
    // this.
    const PreparedScene prepared(file, "Scenes/T");
    for (bool usePrepared : {false, true}) {
        SCOPED_TRACE(usePrepared ? "prepared" : "general");
        Scene* s = SceneManager::CreateScene(usePrepared ? "P" : "G");
        LogCapture log;
        ASSERT_TRUE(usePrepared ? ObjectBuilder::BuildScene(prepared, *s, "Scenes/T")
                                : ObjectBuilder::BuildScene(file, *s, "Scenes/T"));
        // The probe runs while the capture is alive and receives the lines of this one build, so
        // it can demand exact counts.
        probe(s->GetRootGameObjects(), log);
    }
}

TEST_F(InstantiateTest, CopiesOfOneTemplateInAFileKeepTheirOwnIds) {
    const json prefab = json::parse(PREFAB);
    // A template that places another template twice, so the ids of PREFAB occur several times in a
    // single scene.
    const json rig = json::parse(R"({"name": "Rig", "children": [
        {"prefab": "Prefabs/Test", "name": "A"}, {"prefab": "Prefabs/Test", "name": "B"}]})");
    ObjectBuilder::SetPrefabResolver([&](const std::string& path) {
        return path == "Prefabs/Test" ? &prefab : path == "Prefabs/Rig" ? &rig : nullptr;
    });
    // "leaf" is an id of the file too: the file's own object wins over the templates'.
    const json file = json::parse(R"({"objects": [
        {"prefab": "Prefabs/Rig"},
        {"prefab": "Prefabs/Test", "name": "C"},
        {"name": "Outside", "components": [{"type": "Linker", "m_target": {"$ref": "root"}, "m_peer": {"$ref": "rootLinker"},
                                            "m_list": [{"$ref": "leaf"}]}]},
        {"name": "OwnLeaf", "id": "leaf"}]})");
    BothBuilders(file, [](const std::vector<GameObject*>& roots, LogCapture& log) {
        ASSERT_EQ(roots.size(), 4u);
        // Repeated ids across copies are normal and must not be logged.
        EXPECT_EQ(log.Lines().size(), 0u);
        // In the order they are placed: A and B through the rig, then the one named C. Being last,
        // C is what "root" and "rootLinker" mean to the Outside object.
        std::vector<GameObject*> copies = {roots[0]->transform()->Find("A")->gameObject(),
                                           roots[0]->transform()->Find("B")->gameObject(), roots[1]};
        for (GameObject* copy : copies) {
            SCOPED_TRACE(copy->GetName());
            auto* linker = copy->GetComponent<Linker>();
            GameObject* leaf = copy->transform()->Find("Leaf")->gameObject();
            EXPECT_EQ(linker->m_target.Get(), leaf) << "a copy's references stay inside the copy";
            ASSERT_EQ(linker->m_list.size(), 3u);
            EXPECT_EQ(linker->m_list[0].Get(), copy);
            EXPECT_EQ(leaf->GetComponent<Linker>()->m_peer.Get(), linker);
        }
        auto* outside = roots[2]->GetComponent<Linker>();
        EXPECT_EQ(outside->m_target.Get(), copies[2]) << "the file names an object inside a template it places";
        EXPECT_EQ(outside->m_peer.Get(), copies[2]->GetComponent<Linker>()) << "the last copy placed wins outside";
        // The file's "leaf" wins even though its object comes after the one that refers to it.
        EXPECT_EQ(outside->m_list[0].Get(), roots[3]) << "the file's own id wins in the file";
    });
    ObjectBuilder::SetPrefabResolver(nullptr);
}

TEST_F(InstantiateTest, OverridesLayKeysOverATemplatesObjectsAndComponentsById) {
    const json prefab = json::parse(PREFAB);
    // The id sits on the entry that places the template, which lets an outer file address that
    // placement as "inner" and pass further overrides into it.
    const json rig = json::parse(R"({"name": "Rig", "children": [{"prefab": "Prefabs/Test", "id": "inner"}]})");
    ObjectBuilder::SetPrefabResolver([&](const std::string& path) {
        return path == "Prefabs/Test" ? &prefab : path == "Prefabs/Rig" ? &rig : nullptr;
    });
    // In the first entry one override adds the object "rider" and another refers to it, so ids
    // brought in by overrides can be referenced too. The "type" key must not change the component,
    // and it logs nothing.
    const json file = json::parse(R"({"objects": [
        {"prefab": "Prefabs/Test", "overrides": {
            "leaf": {"active": true, "position": [0, 4, 0], "children": [{"name": "Rider", "id": "rider"}]},
            "rootLinker": {"m_speed": 9, "m_target": {"$ref": "rider"}, "type": "Ignored"}}},
        {"prefab": "Prefabs/Rig", "overrides": {"inner": {"name": "Renamed", "overrides": {"rootLinker": {"m_speed": 4}}}}},
        {"prefab": "Prefabs/Test", "name": "Faulty", "overrides": {"nobody": {"active": true}, "leaf": 3}}]})");
    BothBuilders(file, [](const std::vector<GameObject*>& roots, LogCapture& log) {
        ASSERT_EQ(roots.size(), 3u);
        Transform* leaf = roots[0]->transform()->Find("Leaf");
        EXPECT_TRUE(leaf->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(leaf->localPosition().y, 4.f);
        ASSERT_NE(leaf->Find("Rider"), nullptr) << "children are added to the template's own";
        auto* linker = roots[0]->GetComponent<Linker>();
        EXPECT_FLOAT_EQ(linker->m_speed, 9.f);
        EXPECT_EQ(linker->m_side, Side::Right) << "fields not overridden keep the template's value";
        EXPECT_EQ(linker->m_target.Get(), leaf->Find("Rider")->gameObject());
        Transform* renamed = roots[1]->transform()->Find("Renamed");
        ASSERT_NE(renamed, nullptr) << "an override reaches a template placed by a template";
        EXPECT_FLOAT_EQ(renamed->GetComponent<Linker>()->m_speed, 4.f);
        // The override for "leaf" was the number 3, which is reported and skipped, so the leaf
        // stays inactive as in the template.
        EXPECT_FALSE(roots[2]->transform()->Find("Leaf")->gameObject()->activeSelf());
        EXPECT_EQ(log.Count(LogLevel::Error, "template 'Prefabs/Test' has no object or component with id 'nobody'"), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, "expected an object of keys"), 1);
        // Together with the two counts above, this rules out further messages, for instance about
        // the ignored "type" key.
        EXPECT_EQ(log.Lines().size(), 2u);
    });
    ObjectBuilder::SetPrefabResolver(nullptr);
}

}  // namespace

TEST_F(InstantiateTest, ATemplateNestedPastTheReadersLimitBuildsNothingEachTime) {
    std::string text;
    // Each of the 300 objects sits in the children array of the one before, which passes the limit
    // of 256 even if arrays are not counted as levels.
    for (int i = 0; i < 300; ++i) text += "{\"children\": [";
    for (int i = 0; i < 300; ++i) text += "]}";
    Prefab deep("Prefabs/Deep", json::parse(text));
    EXPECT_FALSE(deep.WithinNesting());
    EXPECT_TRUE(Prefab("Prefabs/Test", json::parse(PREFAB)).WithinNesting());
    LogCapture log;
    EXPECT_EQ(Instantiate(&deep), nullptr);
    // The overload with a pose must refuse the template too, returning null instead of a partly
    // built tree.
    EXPECT_EQ(Instantiate(&deep, Vector3(1, 0, 0), Quat::Identity()), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "nests deeper than 256 levels"), 2) << "checked once, reported at every copy";
}
