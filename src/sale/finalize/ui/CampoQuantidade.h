#pragma once
// The QTDE field of the extra-value and per-person dialogs: digits only, at most `tamanho` of
// them; entering it runs `aoEntrar`, leaving it filled runs `aoSair` with the text.
#include <QString>
#include <functional>

class DialogoVenda;
class QLineEdit;

QLineEdit *CampoQuantidade(DialogoVenda &d, int tamanho, std::function<void()> aoEntrar,
                           std::function<void(const QString &)> aoSair);
