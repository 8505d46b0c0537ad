/*
 * Builds one fixed, repeatable scene that loads the batching and allocation tests with many draws
 * of several kinds. Trs makes the model matrices, and BuildBusyStage clears the caller's frame
 * before filling it, so the same frame can be passed in again.
 */
#pragma once
// Frames shared by the device tests.
#include "engine/render/RenderFrame.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Ink::RenderTest {

// The product applies from right to left: scale first, then rotation, then translation, so the
// position is not scaled or turned.
inline Matrix4x4 Trs(const Vector3& position, const Quaternion& rotation = Quat::Identity(), const Vector3& scale = Vec::One()) {
    return glm::translate(Matrix4x4(1.f), position) * glm::mat4_cast(rotation) * glm::scale(Matrix4x4(1.f), scale);
}

/// A busy stage: count objects over every primitive, every seventh outlined, some strokes and sprites of
/// one texture, an overlay of panels and labels.
inline void BuildBusyStage(RenderFrame& f, int count, TextureHandle spriteTexture) {
    f.Clear();
    f.cameraPose.position = {0, 12, -20};
    f.cameraPose.rotation = Quat::Euler(30, 0, 0);
    for (int i = 0; i < count; ++i) {
        auto type = static_cast<PrimitiveType>(i % PRIMITIVE_TYPE_COUNT);
        // Objects stand in rows of 20, with an integer division choosing the row: object 45 lands
        // at x = 5 - 10 = -5 and z = 2 * 1.5 = 3.
        Matrix4x4 model = Trs({static_cast<float>(i % 20) - 10.f, 0.5f, static_cast<float>(i / 20) * 1.5f},
                              Quat::Euler(0, static_cast<float>(i * 7), 0), Vector3(0.8f));
        // Alpha stays 1 because see-through meshes are drawn in depth order, which would split the
        // batches by primitive.
        Color color(static_cast<float>(i % 5) / 5.f, 0.5f, 1.f - static_cast<float>(i % 3) / 3.f, 1.f);
        f.meshes.push_back({type, model, color, true});
        if (i % 7 == 0) f.outlines.push_back({type, model, Color::Black(), 3.f});
    }
    for (int i = 0; i < 10; ++i) {
        Vector3 points[] = {{-5.f, 0.1f, static_cast<float>(i)}, {0.f, 0.1f, static_cast<float>(i) + 0.5f}, {5.f, 0.1f, static_cast<float>(i)}};
        f.AddLine(points, 0.2f, Color::Blue(), Color::Red());
    }
    for (int i = 0; i < 20; ++i) {
        SpriteDraw s;
        s.texture = spriteTexture;
        s.model = Trs({static_cast<float>(i) - 10.f, 2.f, 5.f});
        f.sprites.push_back(s);
    }
    for (int i = 0; i < 8; ++i) {
        f.AddUiQuad({10.f, 10.f + 40.f * static_cast<float>(i), 200.f, 30.f}, {0.1f, 0.1f, 0.1f, 0.8f});
        TextStyle style;
        style.size = 16;
        style.align = TextAlign::MiddleLeft;
        f.AddText({15.f, 10.f + 40.f * static_cast<float>(i), 190.f, 30.f}, "Score 1234", style, Color::White());
    }
}

}  // namespace Ink::RenderTest
