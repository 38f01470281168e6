/*
 * Tests the beam that stretches from a start point to a target, and the spawner that shoots such
 * beams one after another. The beam tests share a fixture that builds a beam by hand, then move
 * the target, run frames and read the result from the beam's line renderer. The spawner test runs
 * game time forward and counts the beams in the scene at chosen moments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/LighningEffect.h"
#include "effects/LighningSpawner.h"
#include "game/PieceTemplates.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"

namespace {

// A beam built by hand, so each test sets the editor fields it is about before the set-up runs.
class BeamTest : public ::testing::Test {
protected:
    // Between beginBuild and endBuild the component can be added and its fields filled before its
    // set-up reads them. The target is assigned after that, so the set-up must cope with having
    // none yet.
    LighningEffect& makeBeam(bool oneShot, bool animateUV) {
        engine_.beginBuild();
        GameObject& obj = engine_.createObject("LighningLine");
        obj.addComponent<LineRenderer>();
        auto& beam = obj.addComponent<LighningEffect>();
        beam.OneShot = oneShot;
        beam.AnimateUV = animateUV;
        // The scroll speed of 2 and the beam scale of 4 return as factors in the values expected
        // below.
        beam.UVTime = 2.0f;
        beam.beamScale = 4.0f;
        beam.BeamFrames = {engine_.sprites().get("Beam-0"), engine_.sprites().get("Beam-1"),
                           engine_.sprites().get("Beam-2")};
        beam.sortingLayer = "Effects";
        beam.orderInLayer = 7;
        engine_.endBuild();
        beam.target = &target_.transform();
        return beam;
    }

    Engine engine_;
    // Declared after engine_, because members are initialised in order of declaration and this one
    // is created by the engine.
    GameObject& target_ = engine_.createObject("target");
};

}  // namespace

TEST_F(BeamTest, SetUpTakesTheDrawLayerFirstFrameAndARandomOffset) {
    LighningEffect& beam = makeBeam(false, false);
    ASSERT_NE(beam.lineRenderer, nullptr);
    EXPECT_EQ(beam.lineRenderer->sortingLayer, "Effects");
    EXPECT_EQ(beam.lineRenderer->sortingOrder, 7);
    EXPECT_EQ(beam.lineRenderer->texture, beam.BeamFrames[0]);
    EXPECT_GE(beam.initialBeamOffset, 0.0f);
    EXPECT_LE(beam.initialBeamOffset, 5.0f);
}

TEST_F(BeamTest, EndFollowsTheTargetAndTheTextureTilesAlongIt) {
    LighningEffect& beam = makeBeam(false, false);
    beam.SetStartPosition({0, 0, 0});
    // The loop ends on arrival or at frame 100, so a tween that never arrives cannot hang the
    // test.
    engine_.tweens().moveWorld(target_, {2, 0, 0}, 0.5f, Ease::OutQuart);
    while (target_.transform().position().x < 2.0f && engine_.time().frameCount() < 100) engine_.runFrame();
    // The beam steps before the tweens, so it catches up one frame later.
    EXPECT_LT(beam.lineRenderer->points[1].x, 2.0f);
    engine_.runFrame();
    EXPECT_EQ(beam.lineRenderer->points[0], (Vector3{0, 0, 0}));
    EXPECT_EQ(beam.lineRenderer->points[1], (Vector3{2, 0, 0}));
    // The length times beamScale over ten: 2 units give 2 * 4 / 10 = 0.8 repeats of the texture.
    EXPECT_FLOAT_EQ(beam.lineRenderer->textureScaleX, 2.0f * 4.0f / 10.0f);
    EXPECT_FLOAT_EQ(beam.lineRenderer->textureScaleY, 1.0f);
    // Without scrolling the texture never moves.
    EXPECT_EQ(beam.lineRenderer->textureOffsetX, 0.0f);
    EXPECT_EQ(beam.lineRenderer->texture, beam.BeamFrames[0]);
}

// The target moves to (3, 1, 0) and five frames pass, yet point 1 keeps its starting zero: with
// OneShot set the beam does not follow.
TEST_F(BeamTest, OneShotBeamLeavesItsEndAlone) {
    LighningEffect& beam = makeBeam(true, false);
    target_.transform().setPosition({3, 1, 0});
    engine_.runFrames(5);
    EXPECT_EQ(beam.lineRenderer->points[1], (Vector3{0, 0, 0}));
}

TEST_F(BeamTest, ScrollingFollowsGameTimeFromTheBeamsOwnOffset) {
    LighningEffect& beam = makeBeam(false, true);
    engine_.runFrames(30);
    const float t = static_cast<float>(engine_.time().time());
    // The offset is computed from the clock rather than summed up per frame. At t = 0.5, for
    // example, it is 1.0 plus the beam's random start.
    EXPECT_NEAR(beam.lineRenderer->textureOffsetX, t * 2.0f + beam.initialBeamOffset, 1e-4f);
    EXPECT_EQ(beam.lineRenderer->textureOffsetY, 0.0f);
}

TEST_F(BeamTest, DecorationsSitAtTheTargetAndTheMuzzle) {
    LighningEffect& beam = makeBeam(false, false);
    GameObject& impact = engine_.createObject("Impact");
    GameObject& muzzle = engine_.createObject("Muzzle");
    beam.rayImpact = &impact.transform();
    beam.rayMuzzle = &muzzle.transform();
    beam.transform().setPosition({1, 1, 0});
    target_.transform().setPosition({1, 4, 0});
    engine_.runFrame();
    EXPECT_EQ(impact.transform().position(), (Vector3{1, 4, 0}));
    // The muzzle takes the beam's position but lies 0.1 further along z, while the impact sits
    // exactly on the target.
    EXPECT_EQ(muzzle.transform().position(), (Vector3{1, 1, 0.1f}));
    // Measured from the beam object, not from point 0.
    EXPECT_FLOAT_EQ(beam.lineRenderer->textureScaleX, 3.0f * 4.0f / 10.0f);
}

TEST_F(BeamTest, FrameAnimationCyclesThroughTheFrames) {
    LighningEffect& beam = makeBeam(false, false);
    // Animate already moves frameNo on to 1, so the first step below shows the second frame.
    beam.Animate();
    EXPECT_EQ(beam.frameNo, 1);
    std::vector<const Sprite*> shown;
    for (int i = 0; i < 4; ++i) {
        beam.OnFrameStep();
        shown.push_back(beam.lineRenderer->texture);
    }
    const auto& f = beam.BeamFrames;
    // Four steps over three frames show the wrap: after f[2] comes f[0] again.
    EXPECT_EQ(shown, (std::vector<const Sprite*>{f[1], f[2], f[0], f[1]}));
}

TEST(LighningSpawner, ShootsABeamToEachEndPointInTurn) {
    Engine engine;
    std::vector<Transform*> ends;
    const std::vector<Vector3> endPoints = {{1, 0, 0}, {0, 2, 0}, {-3, 0, 0}};
    for (const Vector3& p : endPoints) {
        GameObject& end = engine.createObject("End");
        end.transform().setPosition(p);
        ends.push_back(&end.transform());
    }
    GameObject& host = engine.createObject("Spawner");
    host.transform().setPosition({0, -1, 0});
    auto& spawner = host.addComponent<LighningSpawner>();
    spawner.lighningLine = makeLightningBeamTemplate(engine);
    spawner.end = ends;

    // Searches the scene afresh on each call, since the spawner adds beams while the engine runs.
    auto beams = [&engine] {
        std::vector<LighningEffect*> found;
        for (GameObject* obj : engine.sceneOrder())
            if (auto* beam = obj->getComponent<LighningEffect>()) found.push_back(beam);
        return found;
    };
    engine.runFrame();
    EXPECT_EQ(beams().size(), 1u);
    ASSERT_EQ(spawner.targets.size(), 3u);
    EXPECT_EQ(spawner.targets[0]->name(), "target");
    EXPECT_EQ(beams()[0]->target, &spawner.targets[0]->transform());
    // One beam is out after the first frame, a second after 0.2 s and the third after 0.4 s.
    engine.runSeconds(0.2);
    EXPECT_EQ(beams().size(), 2u);
    engine.runSeconds(0.2);
    ASSERT_EQ(beams().size(), 3u);
    EXPECT_EQ(beams()[2]->target, &spawner.targets[2]->transform());

    // The last target was made 0.4 s in; it is still on its way at 0.85 s and there at 0.95 s.
    engine.runSeconds(0.45);
    EXPECT_NE(spawner.targets[2]->transform().position(), endPoints[2]);
    engine.runSeconds(0.1);
    for (std::size_t i = 0; i < endPoints.size(); ++i)
        EXPECT_EQ(spawner.targets[i]->transform().position(), endPoints[i]) << i;
    // Another second passes without a fourth beam: the spawner stops after the last end point.
    engine.runSeconds(1.0);
    EXPECT_EQ(beams().size(), 3u);
}
