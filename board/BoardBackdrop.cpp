#include "board/BoardBackdrop.h"

#include <string>

#include "board/MapController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace {
constexpr int kBlockedCode = 1;
constexpr int kWaterCode = 2;
constexpr int kCellOrder = -10;
}  // namespace

void BoardBackdrop::update() {
    if (built_ || !board || !board->BoardRoot || board->OriginData.empty()) return;
    built_ = true;
    for (std::size_t row = 0;
         row < board->OriginData.size() && row < static_cast<std::size_t>(MapController::MAP_HEIGHT); ++row) {
        const auto& codes = board->OriginData[row];
        for (std::size_t col = 0; col < codes.size() && col < static_cast<std::size_t>(MapController::MAP_WIDTH);
             ++col) {
            if (codes[col] == kBlockedCode || codes[col] == kWaterCode) continue;
            GameObject& cell = engine().createObject("BoardCell", board->BoardRoot);
            cell.transform().setLocalPosition(MapController::CellCenter(static_cast<int>(row), static_cast<int>(col)));
            auto& sprite = cell.addComponent<SpriteRenderer>();
            sprite.sprite = engine().sprites().get("BoardCell-" + std::to_string((row + col) % 2));
            sprite.sortingLayer = "Board";
            sprite.sortingOrder = kCellOrder;
        }
    }
}
