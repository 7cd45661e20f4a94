/*
 * Runs one area of the game, from fade in to the return to the hub. The constructor builds the
 * poet, the fields and the gate around one shared stage context and sets ok as its last step. Each
 * frame UpdateScene acts by phase: Play moves the poet first, then the fields that react to her,
 * while the kill count opens the gate and later calls the boss. Touching the open gate leads to
 * the clear text and reward, the Down state to the down text. DrawScene paints the result through
 * one camera.
 */
#include "stage/stage_scene.h"

#include <cstdio>
#include <cstring>

#include "app/sound_ids.h"
#include "gfx/error_sink.h"
#include "lang/texts.h"
#include "progress/instrument_set.h"
#include "progress/player_profile.h"
#include "scenes/key_labels.h"
#include "scenes/play_session.h"
#include "scenes/sound_cues.h"
#include "stage/stage_panels.h"
#include "lang/screen_format.h"

namespace {

// Falls back to 1024 because the members are built with this size before the constructor body can
// find that the area is unknown and return.
float AreaSize(int area) {
    const AreaRow* row = FindArea(area);
    return row ? row->size : 1024.0f;
}

}  // namespace

StageScene::StageScene(const SceneContext& context, int area, Opening opening)
    : PhasedScene(context),
      stage_(MakeStageContext(context)),
      W(AreaSize(area)),
      H(AreaSize(area)),
      poet(W / 2, H / 2, stage_, W, H),
      noteField(context.device, stage_, W, H),
      enemyField(context.device, stage_, W, H),
      starField(context.device, stage_, W, H),
      gate(context.device, context.errors, W / 2, 0.9f * H),
      itemField(context.device, stage_, W, H),
      area_(area) {
    nextCode = SceneCode::ToHub;
    const AreaRow* row = FindArea(area);
    if (!row) return;
    required = row->required;
    if (Failed(background.LoadSpp(PicturePath(row->background).c_str(), 0, 0, 0, 0, 0xFFFFFFFFu))) {
        stage_.errors.SetError(Marked("エラー[100]:作成でエラーが発生しました。"));
        return;
    }
    backgroundSprite.scrolling = true;
    backgroundSprite.SetWorldSize(background, W, H);
    backgroundSprite.SetPosition(poet.x, poet.y);

    const NoteStatus& status = stage_.profile.noteStatus;
    InstrumentSet& instruments = context.instruments;
    // A damaged save could name an instrument that does not exist: play the Voice then.
    const bool known = instruments.selected >= 0 && instruments.selected < static_cast<int>(instruments.instruments.size());
    // Entry 0 is the fallback, so the list must hold at least one instrument.
    const InstrumentEntry& instrument = *instruments.instruments[known ? static_cast<std::size_t>(instruments.selected) : 0];
    // Integer division: 3 points of countPower make one note, so 10 points give 3 plus the
    // instrument's bonus. Size works the same way in steps of 5.
    noteField.maxNotes = status.countPower / 3 + instrument.countBonus;
    const int power = status.sizePower / 5 + instrument.sizeBonus;
    switch (instrument.valueB) {
        case 0: noteField.SetPrototype(std::make_unique<VoiceNote>(0.0f, 0.0f, W, H, power, 50, 0, 5.0f)); break;
        case 1: noteField.SetPrototype(std::make_unique<FluteNote>(0.0f, 0.0f, W, H, power, 200, 0.0f)); break;
        case 2: noteField.SetPrototype(std::make_unique<OrganNote>(0.0f, 0.0f, W, H, power, 30, 0.0f, 0.0f, 5.0f)); break;
        default: break;
    }
    poet.StopMoving();

    enemyField.bossKind = row->bossKind;
    for (int i = 0; i < row->spawnPointCount; ++i) {
        const SpawnPointRow& point = row->spawnPoints[i];
        const platform::PointF at = SpawnPosition(point, W);
        const int index = enemyField.AddSpawner(at.x, at.y, point.period);
        for (int k = 0; k < point.kindCount; ++k)
            enemyField.spawners[static_cast<std::size_t>(index)]->kinds.push_back(point.kinds[k]);
    }
    // Sets the count to the mark at which Play calls the boss, so the checks there agree with a
    // gate and boss that are already present.
    if (opening == Opening::BossPresent) {
        enemyField.killCount = 2 * required;
        gate.Open();
        enemyField.SummonBoss(poet.GetPosition());
        bossTint = true;
    }
    stage_.sounds.PlayBgm(row->tune, true);
    ok = true;
}

HelpTopic StageScene::Topic() const {
    return phase == StagePhase::ClearText || phase == StagePhase::ClearResult || phase == StagePhase::Down
               ? HelpTopic::Result
               : HelpTopic::Area;
}

// Each call feeds this frame's presses into result_; UpdateScene makes at most one call a frame.
bool StageScene::Confirmed() {
    result_.Feed(presses_);
    return result_.Held(Button::Performance) || result_.Held(Button::Ok);
}

std::string StageScene::GoOnText() const {
    char text[160];
    FormatForScreen(text, sizeof text, context_.texts.Tr(Marked("%sで町へもどる")),
                  ButtonsToPress({Button::Performance, Button::Ok}, context_.input, context_.texts).c_str());
    return text;
}

void StageScene::Play() {
    const PoetState s = poet.Update(presses_.held);
    // She stands still for the rest of the frame: one camera serves every check.
    const Camera camera = poet.View();
    // Only the last branch calls CheckHits, so notes hit nothing while she collects or falls.
    // KillAll runs first, on the notes left from earlier frames.
    if (s == PoetState::Collecting) {
        noteField.KillAll();
        noteField.FireAndUpdate(presses_.Held(Button::Performance), poet);
        starField.HomeAll(poet);
    } else if (s == PoetState::Falling) {
        noteField.KillAll();
        noteField.FireAndUpdate(presses_.Held(Button::Performance), poet);
    } else if (s == PoetState::Down) {
        EnterPhase(StagePhase::Down);
    } else {
        noteField.FireAndUpdate(presses_.Held(Button::Performance), poet);
        noteField.CheckHits(enemyField.enemies, camera);
    }
    itemField.Update(poet, camera);
    // Placed after the items and before the stars: anything it adds to starField is updated this
    // frame, while anything it adds to itemField waits for the next.
    enemyField.Update(poet.GetPosition(), starField, itemField, false);
    starField.Update(poet, camera);
    poet.CheckContacts(enemyField.enemies, camera);
    poet.CheckContacts(enemyField.shots, camera);
    backgroundSprite.SetPosition(poet.x, poet.y);

    if (gate.IsOpen()) {
        if (RectsOverlap(gate.HitRect(camera), poet.HitRect(camera))) {
            poet.SetFrozen(true);
            poet.SetState(PoetState::Cleared, -1);
            enemyField.VanishAll();
            EnterPhase(StagePhase::ClearText);
        }
        // With required 20 the gate opens at 20 kills and the boss is called at 40. This runs on
        // each frame that finds the count there, not just once.
        if (enemyField.killCount >= 2 * required) {
            enemyField.SummonBoss(poet.GetPosition());
            bossTint = true;
        }
    } else if (enemyField.killCount >= required) {
        // Taken only while the gate is closed, so touching the gate first counts on the frame
        // after it opens.
        gate.Open();
        stage_.sounds.PlaySe(kSeOpen);
    }
}

void StageScene::UpdateClear(bool firstTime) {
    poet.Update(presses_.held);
    noteField.FireAndUpdate(presses_.Held(Button::Performance), poet);
    enemyField.Update(poet.GetPosition(), starField, itemField, true);
    starField.Update(poet, poet.View());
    gate.Update();
    backgroundSprite.SetPosition(poet.x, poet.y);
    // The charge stars must join her total before the reward is worked out: 30 stars plus 10
    // charged at vitality 5 pay 40 * 15 / 10 = 60. rewardStarted keeps the later frames of
    // ClearText from adding them again.
    if (firstTime && !rewardStarted) {
        rewardStarted = true;
        poet.stars = SaturatingAdd(poet.stars, starField.chargeStars);
        starField.StartReward(SaturatingAdd(0, ClearReward(poet.vitality, poet.stars)));
    }
}

SceneCode StageScene::Update(const Presses& presses) {
    const SceneCode code = Scene::Update(presses);
    // UpdateScene itself returns Stay, so a leaving code comes from the base class; the enemy
    // field is ended before that code is passed on.
    if (code != SceneCode::Stay) enemyField.EndStage();
    return code;
}

SceneCode StageScene::UpdateScene() {
    switch (phase) {
        case StagePhase::Start:
            EnterPhase(StagePhase::Play);
            break;
        case StagePhase::Play:
            Play();
            break;
        case StagePhase::ClearText: {
            // Runs before the text is measured, because its first call can raise poet.stars and so
            // lengthen the text.
            UpdateClear(true);
            // The text types itself out; once whole, the result waits for a button.
            const int length = static_cast<int>(ClearText(context_.texts, poet.vitality, poet.stars).size());
            if (phaseFrames >= length) EnterPhase(StagePhase::ClearResult);
            // Called on every frame of the typing, so ClearResult begins with result_ just
            // reopened.
            result_.Reopen();
            break;
        }
        case StagePhase::ClearResult:
            UpdateClear(false);
            if (Confirmed()) {
                PlayerProfile& profile = stage_.profile;
                // Paid once, since the same step enters FadeOut, whose case below does nothing.
                // The Down case has no such payment, so the stars gathered there are not credited.
                profile.stars = SaturatingAdd(profile.stars, ClearReward(poet.vitality, poet.stars));
                EnterPhase(StagePhase::FadeOut);
            }
            break;
        case StagePhase::Down:
            enemyField.Update(poet.GetPosition(), starField, itemField, true);
            starField.Update(poet, poet.View());
            if (phaseFrames < static_cast<int>(std::strlen(kDownText))) result_.Reopen();
            else if (Confirmed()) EnterPhase(StagePhase::FadeOut);
            break;
        case StagePhase::FadeIn:
        case StagePhase::FadeOut:
            break;
    }
    return SceneCode::Stay;
}

void StageScene::DrawBackground(platform::Argb colour) {
    // The blue boss tint is left off during fades so that the colour passed in for the fade shows.
    if (!FadingIn() && !FadingOut() && bossTint) colour = 0xFF0000FFu;
    Scene::DrawBackground(colour);
}

void StageScene::DrawScene(int level) {
    if (!ok) return;
    const FadeLevel fade = (FadingIn() || FadingOut()) ? FadeLevel(level) : std::nullopt;
    const Camera camera = poet.View();
    gate.Draw(fade, stage_.play.gameCleared, camera);
    enemyField.DrawSpawners(fade, camera);
    starField.Draw(fade, camera);
    if (Succeeded(sprite.Begin())) {
        // The walking frame changes every 16 frames; blink holds for 4 frames out of every 128.
        const bool alternate = (phaseFrames / 16) % 2 != 0;
        const bool blink = (phaseFrames / 4) % 32 == 0;
        poet.Draw(stage_.profile.sheet, sprite, fade, poet.ChooseCell(alternate, blink), camera);
        sprite.End();
    }
    const PanelPainters panels{context_.painter, context_.bitmapText, context_.font, context_.texts};
    // Later calls paint over earlier ones: this panel lies under items, notes and enemies, while
    // the result texts and the radar go above them.
    DrawStatusPanel(panels, poet, enemyField.killCount, required, starField.chargeStars, fade);
    itemField.Draw(fade, camera);
    noteField.Draw(fade, camera);
    enemyField.DrawEnemies(fade, camera);
    if (phase == StagePhase::Down) DrawDownText(panels, phaseFrames, GoOnText());
    if (phase == StagePhase::ClearText || phase == StagePhase::ClearResult)
        DrawClearText(panels, poet, phase, phaseFrames, GoOnText());
    // Takes level itself, not fade, because the marks need a brightness outside the fades too.
    DrawRadar(context_.painter, enemyField.enemies, poet, camera, W, H, level);
}
