#pragma once
// Multi-line text dialogs (keyboard and touch): true when confirmed, with the edited lines.
#include <QString>
#include <QStringList>

class TfrmTexto
{
public:
    static bool ExibirForm(const QString &Titulo, QStringList &Texto, bool SomenteLeitura);
};

class TfrmTouchTexto
{
public:
    static bool ExibirForm(const QString &Titulo, QStringList &Texto, bool SomenteLeitura);
};

// The out-of-paper notice of the fiscal printer.
class TfrmMensagemSemPapel
{
public:
    static void ExibirForm();
};
