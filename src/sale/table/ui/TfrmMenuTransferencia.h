#pragma once
// "O QUE DESEJA TRANSFERIR?": the transfer menu of the loaded table, "Mesa" (the whole table) or
// "Itens entre mesas". Opened by the table map's F7, the touch table screen's "Transferência"
// and, through this same entry, by the keyboard table screen and the waiter launch terminal.
#include "kit/TMenuPadrao.h"

#include <QStringList>

class TfrmMenuTransferencia : public TMenuPadrao
{
    Q_OBJECT
public:
    // 0 nothing transferred, 1 the table, 2 items (TransferenciaMesa::Resposta). For the waiter
    // terminal (pb_TLGMesa) the answer goes to *TagTerminal instead and the menu answers 0.
    // memCupomVenda: the keyboard table screen's receipt text, rewritten after a table transfer.
    static int ExibirForm(bool pb_TLGMesa, int *TagTerminal = nullptr, QStringList *memCupomVenda = nullptr);

    TfrmMenuTransferencia(const QString &modo, QWidget *parent = nullptr);

    QString sModoVenda;
    int ui_Tag = 0;
    int *m_tagTerminal = nullptr;
    QStringList *m_memo = nullptr;

private:
    void mesa();
    void itens();
    void responder(int resposta);
};
