#pragma once
#include <string>
#include <vector>

#include "flow/ProgressKeys.h"
#include "platform/engine/component.h"
#include "platform/engine/prefab.h"
#include "platform/engine/ref.h"
#include "platform/engine/sequence.h"

namespace outpost {

template <class T>
class Describe;
class Button;
class Image;
class Text;
class WeaponInventory;

// The menu and HUD controller of every scene after the splash: numbered screens, the choice
// of environment and level, scene loads behind the loading screen, pause, completion and
// failure, level unlocking, the store links, the HUD bar and the gun shop.
class GuiManager : public Component {
public:
    static inline Ref<GuiManager> instance;

    // A screen's position is its number: 0 opens the menu, 2 is the HUD, 3 and 4 choose a level, 5
    // is loading, 6 pause, 7 completion, 8 failure, 9 the shop, 10 quitting and 12 settings.
    // Reordering the list changes what each call opens.
    std::vector<Ref<SceneObject>> uipanel;
    // Set by setuipanel; on_frame compares it with 9 to run the shop.
    int currentpanel = 0;
    std::vector<Ref<SceneObject>> Environment;
    // Kept at 0 or 1 by EnvironemtSelect.
    int CurrentEnv = 0;
    // Used in environment 0, with Level2Button for the other; element 0 belongs to level 1.
    std::vector<Ref<SceneObject>> Level1Button;
    std::vector<Ref<SceneObject>> Level2Button;
    std::vector<Ref<SceneObject>> DisplayGuns;
    std::vector<Ref<SceneObject>> GunsDescription;
    int CurrentGun = 0;
    std::vector<int> GunPrice{0, 500, 700, 1000, 1200, 1500, 1800, 2000, 2200, 2400, 2800};
    // Above 0 until the player first publishes its hit points, so no level fails at once.
    float PlayerHealth = 100;
    int Activelevel = 0;
    Ref<SceneObject> Minimap;
    Ref<SceneObject> GunsManager;
    Ref<SceneObject> Buy;
    Ref<Text> totalCurrency;
    Ref<Text> PlayerHealthText;
    Ref<Text> GunAmmoText;
    Ref<Text> GunPriceText;
    Ref<Image> Phealth;
    Ref<SceneObject> Select;
    Ref<Image> GunDamgeValue;
    Ref<Image> GunForceValue;
    Ref<Image> GunRangeValue;
    Ref<Image> GunFireRate;
    Ref<WeaponInventory> Playerweapon;
    Ref<SceneObject> weapon;
    Ref<Button> DamageButton;
    Ref<Button> ForceButton;
    Ref<Button> RangeButton;
    Ref<Button> firerateButton;
    Ref<Text> DamageText;
    Ref<Text> RangeText;
    Ref<Text> ForceText;
    Ref<Text> FireRateText;
    float Damage = 0;
    float Force = 0;
    float Range = 0;
    float firerate = 0;
    // Static, so these values outlast the controller of a single scene.
    static inline int FGunDamage = 0;
    static inline int FGunForce = 0;
    static inline float FGunRange = 0;
    AssetRef<TextAsset> GunUpgradeData;
    // The table split into lines, or empty when there is none.
    std::vector<std::string> linesInFile;
    Ref<SceneObject> NosufficentCoin;

    void on_create() override;
    void on_start() override;
    void on_frame() override;
    void on_interrupt() override { PauseOnInterrupt(); }

    // screens and flow
    void setuipanel(int index);
    void CheckLevelButtons();
    void EnvironemtSelect(int EnvIndex);
    void Play();
    void GotoLevelPanel();
    void startLevel(int Levelno);
    Sequence LevelLoad(std::string sceneName);
    void Pause();
    // The pause a phone's interruption (a call, the home button, another tab) asks for: the
    // pause screen and its stopped time, as Pause gives them, but no interstitial, since the
    // player did not choose it. Only a fight on the HUD pauses; every other screen is left.
    void PauseOnInterrupt();
    void Resume();
    void Onlevelcomplete();
    void UnlockNextLevel();
    void Onlevelfail();
    void Onnext();
    void Restart();
    void MainMenu();
    void Quit();
    void YesQuit();
    void More();
    void Rateus();
    void PrivacyPolicy();
    void Setting();
    void showvantoradvddelay();

    // the shop
    void GunSelect(int GunIndex);
    void GunPurchase();
    void EquipGun();
    void DamgeUpgrade();
    void RangeUpgrade();
    void ForceUpgrade();
    void FireUpgrade();
    void nosufficientcoinexit();
    void UpgradeValuesUpgrade();
    void GunUnlocker();
    void GunDataUpgrade();

    static void describe(Describe<GuiManager>& d);

private:
    bool in_menu() const;
    bool in_gameplay() const;
    // A null scene starts nothing.
    void load_behind_loading_screen(const char* scene);
    void read_gun_table();
    bool stat_upgradable(GunKey counter, int gun) const;
    void upgrade(GunKey price, GunKey counter, bool notice_when_short);
};

} // namespace outpost
