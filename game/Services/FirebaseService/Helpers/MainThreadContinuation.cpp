/*
 * Takes the queue from the current App at construction, so that App must exist first.
 */
#include "game/Services/FirebaseService/Helpers/MainThreadContinuation.h"

#include "engine/app/App.h"

namespace Services::FirebaseService::Helpers {

MainThreadContinuation::MainThreadContinuation()
    : MainThreadContinuation(Engine::App::Current().MainThread()) {}

} // namespace Services::FirebaseService::Helpers
