#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace Services::DataManagementService {

class IDatabaseService;

// Saves its databases, in list order, when the application is about to quit and when it loses focus.
class DatabaseProvideServiceMono : public Engine::Component {
public:
    std::vector<IDatabaseService*> DatabaseServices;

protected:
    void OnApplicationQuit() override { SaveAll(); }
    void OnApplicationFocus(bool hasFocus) override {
        if (!hasFocus) {
            SaveAll();
        }
    }

private:
    void SaveAll();
};

} // namespace Services::DataManagementService
