#pragma once

#include "platform/Template.h"

class Engine;
class GameObject;

// The game scene's pieces and effects as the scene lays them out: names, components, sprites,
// sorting and clips. Copies carry the template names, which is how the object pool sorts them.

// "Monster": MonsterController and MovingQueue, with a child "Sprite" (SpriteRenderer, Animator
// with "MonsterSpin", "MonsterDoneMoving", "Refused" and "Unlinked").
Template makePieceTemplate();
// "EffectHolder": the looping "BombBurn", "BlitzH", "BlitzV", "Selected" and the one-shot
// "BlitzHExecute", "BlitzVExecute" that hand the holder back to the pool when they end.
Template makeEffectHolderTemplate();
// "LighningLine": a LineRenderer driven by LighningEffect.
Template makeLightningBeamTemplate(Engine& engine);
Template makeExplosionTemplate();
Template makeBombBlastTemplate();
Template makeIceBreak1Template();
Template makeIceBreak2Template();
// The sparkle on a star of the victory popup; it plays once and removes itself.
Template makeStarSparkleTemplate();
// The end-of-level bonus star: MovingQueue and "FinishStarBlast", which hides the star at its end.
Template makeBonusStarTemplate();
// The hint: the pulsing halo behind a hinted piece, and the hand that draws the first chain (its
// position is the fingertip's; inactive until shown).
Template makeHintGlowTemplate();
// A link of the beam that the first hint's hand draws: a chain's beam, drawn without its script.
Template makeHintBeamTemplate();
GameObject& buildHintHand(Engine& engine);
// "WaterTile" with the borders "TopBorder", "LeftBorder", "RightBorder", "BottomBorder".
Template makeWaterTileTemplate();

// A SpriteManager on host, filled with the named sprites of every kind and colour.
void addSpriteManager(GameObject& host, Engine& engine);
