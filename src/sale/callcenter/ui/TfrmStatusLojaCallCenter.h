#pragma once
// "Status da Loja" (heading "Status do Call-Center"): the store opened ("Habilitar") or closed
// ("Desabilitar") to call-centre orders with a reason; a view over StatusLojaCallCenter.
#include "sale/callcenter/StatusLojaCallCenter.h"

#include "kit/DialogoVenda.h"

class QListView;
class QPushButton;
class QStandardItemModel;

class TfrmStatusLojaCallCenter : public DialogoVenda
{
public:
    static void ExibirForm();
    // Shown without waiting, beside `dono` (a screen that goes on working meanwhile), and freed
    // when it closes; the one already open is brought forward instead of a second one.
    static TfrmStatusLojaCallCenter *ExibirSemEsperar(QWidget *dono);
    TfrmStatusLojaCallCenter();

    void VerificarBotoes(const QString &tipo);
    void CarregarMotivos(const QString &tipo);
    void Confirmar();
    // The chosen reason (null when none is listed).
    const StatusLojaCallCenter::Motivo *MotivoEscolhido() const;
    void Mover(int passo);
    QString BotaoAbaixado() const;

private:
    std::vector<StatusLojaCallCenter::Motivo> cdsMotivos;
    QStandardItemModel *m_modelo = nullptr;
    QListView *m_lista = nullptr;
    QPushButton *btnHabilitar = nullptr, *btnDesabilitar = nullptr;
};
