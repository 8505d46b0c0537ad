"""The economy's counter widgets as template objects, shared by the screen content scripts."""
from battle_content_base import BLUE, BLUE_DARK, GOLD, INK, RED, WHITE, ref
from battle_screen_content import image, label, rect, ui

DIM = "#22202ECC"


def coin_counter(name="CoinCounter", anchor=(0, 1), pos=(30, -30), pivot=(0, 1), size=(430, 120), prefix=""):
    return ui(name, rect(anchor, anchor, size, pos, pivot),
              [image(DIM, raycast=False),
               {"type": "CoinWidget", "m_currentMoney": ref(name + "Amount"), "m_currencyPrefix": prefix,
                "m_hapticsEnabled": True}],
              children=[ui("Coin", rect((0, 0.5), (0, 0.5), (90, 90), (15, 0), (0, 0.5)),
                           [image(WHITE, raycast=False, sprite="Sprites/UI/Coin")]),
                        ui("Amount", rect((0, 0), (1, 1), (-130, 0), (55, 0)), [label("0", 60, GOLD, "MiddleLeft")],
                           oid=name + "Amount")])


def xp_bar(pos=(0, -180), width=1000):
    return ui("ExperienceBar", rect((0.5, 1), (0.5, 1), (width, 96), pos, (0.5, 1)),
              [{"type": "ExperienceWidget", "m_levelText": ref("XpLevel"), "m_nextLevelText": ref("XpNext"),
                "m_progressImage": ref("XpFill"), "m_prefix": "LV", "m_suffix": ""}],
              children=[
                  ui("Level", rect((0, 0), (0, 1), (170, 0), (0, 0), (0, 0.5)), [image(BLUE_DARK, raycast=False)],
                     children=[ui("Text", rect((0, 0), (1, 1)), [dict(label("LV 1", 40), id="XpLevel")])]),
                  ui("Well", rect((0, 0.2), (1, 0.8), (-360, 0)), [image("#4B4560", raycast=False)], children=[
                      ui("Fill", rect((0, 0), (1, 1), (-12, -12)),
                         [image("#7B5CFF", raycast=False, m_type="Filled", m_fillMethod="Horizontal", m_fillAmount=0.0,
                                id="XpFill")])]),
                  ui("Next", rect((1, 0), (1, 1), (170, 0), (0, 0), (1, 0.5)), [image(BLUE_DARK, raycast=False)],
                     children=[ui("Text", rect((0, 0), (1, 1)), [dict(label("LV 2", 40), id="XpNext")])])])


def score_column(name, caption, x, lid, width=300):
    return ui(name, rect((0.5, 0), (0.5, 1), (width, 0), (x, 0)), children=[
        ui("Caption", rect((0, 0.55), (1, 1)), [label(caption, 32, "#CFC8E8")]),
        ui("Value", rect((0, 0), (1, 0.6)), [dict(label("0", 58, WHITE), id=lid)])])


def score_panel(where, pos, size=(1000, 150), tags=False, best_caption="BEST", anchor=(0.5, 1)):
    step, column = size[0] / 3, size[0] / 3.3
    comp = {"type": "ScoreWidget", "m_where": where, "m_score": ref("ScoreValue"), "m_bestScore": ref("BestValue"),
            "m_sessionBestScore": ref("SessionValue")}
    children = [score_column("Score", "SCORE", -step, "ScoreValue", column),
                score_column("Best", best_caption, 0, "BestValue", column),
                score_column("Session", "TODAY", step, "SessionValue", column)]
    if tags:
        comp.update({"m_bestTag": ref("BestTag"), "m_dailyBestTag": ref("DailyBestTag"),
                     "m_toDisableOnBest": [ref("NoRecord")], "m_toDisableOnSessionBest": [ref("NoRecord")]})
        children += [
            ui("BestTag", rect((0.5, 1), (0.5, 1), (420, 70), (0, 40), (0.5, 0)), [image(RED, raycast=False)],
               oid="BestTag", active=False, children=[ui("Text", rect((0, 0), (1, 1)), [label("NEW BEST!", 44)])]),
            ui("DailyBestTag", rect((0.5, 1), (0.5, 1), (420, 70), (0, 40), (0.5, 0)), [image(BLUE, raycast=False)],
               oid="DailyBestTag", active=False,
               children=[ui("Text", rect((0, 0), (1, 1)), [label("BEST TODAY!", 44)])]),
            ui("NoRecord", rect((0.5, 0), (0.5, 0), (600, 50), (0, -50), (0.5, 1)),
               [label("No record this time", 34, INK, bold=False)], oid="NoRecord")]
    return ui("ScorePanel", rect(anchor, anchor, size, pos, (0.5, 1)), [image(DIM, raycast=False), comp],
              children=children)
