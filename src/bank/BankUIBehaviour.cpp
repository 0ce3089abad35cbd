#include "src/bank/BankUIBehaviour.h"

#include "src/core/NotInClient.h"

void BankUIBehaviour::Show(const std::string& /*name_id*/) { NotInClient::Reached("BankUIBehaviour::Show"); }
