/*
 * Sets up the menu and HUD controller, refreshes it each frame and lists its members for
 * reflection. The scene index picks the work: 1 is the menu, 2 and above are fights. on_create
 * chooses the first screen and resets the stored menu choices, and on_start loads the gun table
 * and fills in missing gun keys. on_frame then polls the stored keys and currentpanel instead of
 * waiting to be told of a change, so an unlocked level or a new coin total shows on the next menu
 * frame.
 */
#include "flow/GuiManager.h"

#include "flow/GunUpgradeTable.h"
#include "flow/ProgressKeys.h"
#include "flow/SetActive.h"
#include "kits/fps/WeaponInventory.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace outpost {

// Index 0 passes neither this test nor in_gameplay; there on_create only sets the time scale and
// the instance, and on_frame does nothing.
bool GuiManager::in_menu() const {
    return world().scene_index() == 1;
}
bool GuiManager::in_gameplay() const {
    return world().scene_index() >= 2;
}

void GuiManager::on_create() {
    // Pause, Onlevelcomplete and Onlevelfail set the time scale to 0, and LevelLoad does not
    // restore it, so the scene that follows has to.
    world().set_time_scale(1);
    instance = this;
    if (in_menu()) {
        setuipanel(0);
        // Both choices go back to 0 in one write. This must come before CheckLevelButtons, which
        // reads the environment from the store to pick its button list.
        const PrefsWrite menu_reset[] = {{keys::CurrentEnvIndex, 0}, {keys::CurrentGunIndex, 0}};
        world().prefs().set_all(menu_reset);
        // Gun 0 has just been made the current one, and its price in the default GunPrice list is
        // 0.
        if (Text* t = GunPriceText.get()) t->text = "0";
        set_active(Minimap, false);
        CheckLevelButtons();
    } else if (in_gameplay()) {
        // Screen 2 is the fight's HUD, the one Resume returns to and the only one PauseOnInterrupt
        // acts on.
        setuipanel(2);
        set_active(Minimap, true);
    }
}

void GuiManager::on_start() {
    set_active(NosufficentCoin, false);
    if (in_menu()) read_gun_table();
    // A copy taken at scene start: startLevel and Onnext write the stored key and leave this
    // member as it is.
    Activelevel = read_key(world(), keys::ActiveLevel);
    // Writes only keys that are absent, so running it at each scene start does not undo purchases.
    init_gun_keys(world().prefs());
}

void GuiManager::read_gun_table() {
    const TextAsset* table = GunUpgradeData.get();
    if (!table) {
        // linesInFile is also a described field, so it is emptied here rather than left with lines
        // from elsewhere.
        linesInFile.clear();
        world().log().write("error: GuiManager: no gun-upgrade table; the shop shows no stats");
        return;
    }
    linesInFile = split_at_line_feeds(table->text);
    // The check only reports. The lines stay in linesInFile even when faults are found, with one
    // log entry for each.
    for (const std::string& fault : check_gun_table(linesInFile))
        world().log().write("error: gun-upgrade table '" + table->name + "' " + fault);
}

void GuiManager::on_frame() {
    if (in_menu()) {
        // Repeated each frame because the chosen environment and the stored progress can both
        // change while the menu is open.
        CheckLevelButtons();
        if (Text* t = totalCurrency.get())
            t->text = std::to_string(read_key(world(), keys::TotalCurrency));
        UpgradeValuesUpgrade();
        // Screen 9 is the shop that Play opens. On other menu screens GunsManager is switched off
        // each frame, so code that leaves the shop needs only to call setuipanel.
        if (currentpanel == 9) {
            set_active(GunsManager, true);
            GunUnlocker();
            GunDataUpgrade();
            world().set_time_scale(1);
        } else {
            set_active(GunsManager, false);
        }
    } else if (in_gameplay()) {
        // The bar counts 100 hit points as full: a PlayerHealth of 75 gives a fill of 0.75.
        if (Image* bar = Phealth.get()) bar->set_fill(PlayerHealth / 100.0f);
    }
}

void GuiManager::describe(Describe<GuiManager>& d) {
    // The static members go through static_field because their addresses are plain pointers, not
    // pointers to members.
    d.static_field("instance", &GuiManager::instance)
        .field("uipanel", &GuiManager::uipanel)
        .field("currentpanel", &GuiManager::currentpanel)
        .field("Environment", &GuiManager::Environment)
        .field("CurrentEnv", &GuiManager::CurrentEnv)
        .field("Level1Button", &GuiManager::Level1Button)
        .field("Level2Button", &GuiManager::Level2Button)
        .field("DisplayGuns", &GuiManager::DisplayGuns)
        .field("GunsDescription", &GuiManager::GunsDescription)
        .field("CurrentGun", &GuiManager::CurrentGun)
        .field("GunPrice", &GuiManager::GunPrice)
        .field("PlayerHealth", &GuiManager::PlayerHealth)
        .field("Activelevel", &GuiManager::Activelevel)
        .field("Minimap", &GuiManager::Minimap)
        .field("GunsManager", &GuiManager::GunsManager)
        .field("Buy", &GuiManager::Buy)
        .field("totalCurrency", &GuiManager::totalCurrency)
        .field("PlayerHealthText", &GuiManager::PlayerHealthText)
        .field("GunAmmoText", &GuiManager::GunAmmoText)
        .field("GunPriceText", &GuiManager::GunPriceText)
        .field("Phealth", &GuiManager::Phealth)
        .field("Select", &GuiManager::Select)
        .field("GunDamgeValue", &GuiManager::GunDamgeValue)
        .field("GunForceValue", &GuiManager::GunForceValue)
        .field("GunRangeValue", &GuiManager::GunRangeValue)
        .field("GunFireRate", &GuiManager::GunFireRate)
        .field("Playerweapon", &GuiManager::Playerweapon)
        .field("weapon", &GuiManager::weapon)
        .field("DamageButton", &GuiManager::DamageButton)
        .field("ForceButton", &GuiManager::ForceButton)
        .field("RangeButton", &GuiManager::RangeButton)
        .field("firerateButton", &GuiManager::firerateButton)
        .field("DamageText", &GuiManager::DamageText)
        .field("RangeText", &GuiManager::RangeText)
        .field("ForceText", &GuiManager::ForceText)
        .field("FireRateText", &GuiManager::FireRateText)
        .field("Damage", &GuiManager::Damage)
        .field("Force", &GuiManager::Force)
        .field("Range", &GuiManager::Range)
        .field("firerate", &GuiManager::firerate)
        .static_field("FGunDamage", &GuiManager::FGunDamage)
        .static_field("FGunForce", &GuiManager::FGunForce)
        .static_field("FGunRange", &GuiManager::FGunRange)
        .field("GunUpgradeData", &GuiManager::GunUpgradeData)
        .field("linesInFile", &GuiManager::linesInFile)
        .field("NosufficentCoin", &GuiManager::NosufficentCoin);
    // LevelLoad is also started by its name, in load_behind_loading_screen and Restart, so
    // renaming it means changing those strings along with this one.
    d.op("setuipanel", &GuiManager::setuipanel)
        .op("CheckLevelButtons", &GuiManager::CheckLevelButtons)
        .op("EnvironemtSelect", &GuiManager::EnvironemtSelect)
        .op("Play", &GuiManager::Play)
        .op("GotoLevelPanel", &GuiManager::GotoLevelPanel)
        .op("startLevel", &GuiManager::startLevel)
        .op("LevelLoad", &GuiManager::LevelLoad)
        .op("Pause", &GuiManager::Pause)
        .op("PauseOnInterrupt", &GuiManager::PauseOnInterrupt)
        .op("Resume", &GuiManager::Resume)
        .op("Onlevelcomplete", &GuiManager::Onlevelcomplete)
        .op("UnlockNextLevel", &GuiManager::UnlockNextLevel)
        .op("Onlevelfail", &GuiManager::Onlevelfail)
        .op("Onnext", &GuiManager::Onnext)
        .op("Restart", &GuiManager::Restart)
        .op("MainMenu", &GuiManager::MainMenu)
        .op("Quit", &GuiManager::Quit)
        .op("YesQuit", &GuiManager::YesQuit)
        .op("More", &GuiManager::More)
        .op("Rateus", &GuiManager::Rateus)
        .op("PrivacyPolicy", &GuiManager::PrivacyPolicy)
        .op("Setting", &GuiManager::Setting)
        .op("showvantoradvddelay", &GuiManager::showvantoradvddelay)
        .op("GunSelect", &GuiManager::GunSelect)
        .op("GunPurchase", &GuiManager::GunPurchase)
        .op("EquipGun", &GuiManager::EquipGun)
        .op("DamgeUpgrade", &GuiManager::DamgeUpgrade)
        .op("RangeUpgrade", &GuiManager::RangeUpgrade)
        .op("ForceUpgrade", &GuiManager::ForceUpgrade)
        .op("FireUpgrade", &GuiManager::FireUpgrade)
        .op("nosufficientcoinexit", &GuiManager::nosufficientcoinexit)
        .op("UpgradeValuesUpgrade", &GuiManager::UpgradeValuesUpgrade)
        .op("GunUnlocker", &GuiManager::GunUnlocker)
        .op("GunDataUpgrade", &GuiManager::GunDataUpgrade);
}

} // namespace outpost
