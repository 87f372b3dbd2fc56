#include "game/UIManagement/GameWindows/NewGame/NewGameEntity.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/Tools/Velnor.h"

namespace UIManagement::GameWindows::NewGame {

void NewGameEntity::Setup(NewGameEntityData data) {
    _data = std::move(data);
    image->sprite = _data.sprite;
    if (title) {
        title->text = std::string(TitleOf(_data.gameName));
    }
    // The link is read at the press, so it is the configuration's of that moment.
    button->Init()
        .AddListener([this] { Tools::Velnor::SettingApi::OpenLink(_data.GetLink()); })
        .SetInvokeDelay(0.0F);
}

} // namespace UIManagement::GameWindows::NewGame
