// The delivery screen's messages as the storekeeper reads them, for the tests that expect them.
#pragma once

namespace deliverytest::messages {

// Holds dialog texts as narrow UTF-8 strings, which the confirmation tests convert with
// QString::fromUtf8 before expecting them.
inline constexpr const char* kBelowApproved =
    "Quantidade Retirada Menor que a Aprovada, Deseja Continuar ???";
inline constexpr const char* kItemsLeft =
    " Existe(m) ainda item(ns) a ser(em) baixado(s)! Deseja Continuar? ";
// Expected when the requisition is not for an employee; employee deliveries expect kReceipt
// instead.
inline constexpr const char* kDone = "Confirmação Concluída!";
inline constexpr const char* kReceipt = "Confirmação Concluída, Deseja Imprimir o Comprovante?";
inline constexpr const char* kNoStock =
    "Não existe quantidade suficiente deste material neste almoxarifado!";
inline constexpr const char* kDurability =
    "A última requisição deste material para este funcionário não atingiu a Durabilidade! ";
// The line break is a lone carriage return, not a newline.
inline constexpr const char* kTimeLimit =
    "O Material a ser retirado não atingiu o prazo limite\rDeseja Continuar com a operação ???";

}  // namespace deliverytest::messages
