#pragma once
// "Status da Loja" (heading "STATUS DO ZUNT FOOD"): the store activated or inactivated on the
// online-ordering platform per module with a reason, and the closing date-time dialog
// (`TfrmZuntFoodDataHoraFech`, "Date e Hora Fechamento"). Views over StatusLojaZuntFood.
#include "sale/callcenter/StatusLojaZuntFood.h"

#include "kit/DialogoVenda.h"

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStandardItemModel;

class TfrmZuntFoodDataHoraFech : public DialogoVenda
{
public:
    // True with the date and time confirmed.
    static bool ExibirForm(QDateTime &valor);
    explicit TfrmZuntFoodDataHoraFech(const QDateTime &inicial);
    [[nodiscard]] bool Confirmar();
    QDateTime valor;
    QLineEdit *edtData = nullptr, *edtHora = nullptr;
};

class TfrmStatusLojaZuntFood : public DialogoVenda
{
public:
    // The screen with `ps_TipoStat` ("H" activate, "D" inactivate) as the starting action.
    static void ExibirForm(const QString &ps_TipoStat);
    TfrmStatusLojaZuntFood();

    void DefinirAcao(const QString &acao);
    // 0 "Todos", 1 "Delivery", 2 "Take Out"; a module the store does not work with is refused.
    void SelecionarModulo(int modulo);
    int Modulo() const { return m_modulo; }
    const StatusLojaZuntFood::Motivo *MotivoEscolhido() const;
    void Confirmar();
    void AtualizarPaineis();
    // An arrow key in the module grid (Qt::Key_Left, Key_Right, Key_Up, Key_Down).
    void TeclaModulo(int key);
    // The reasons' up (-1) and down (+1) buttons.
    void MoverMotivo(int passo);

private:
    std::vector<StatusLojaZuntFood::Motivo> m_motivos;
    QStandardItemModel *m_modelo = nullptr;
    QListView *m_lista = nullptr;
    QPushButton *btnAtivar = nullptr, *btnInativar = nullptr;
    QWidget *grdModulos = nullptr;
    QPushButton *m_modulos[3] = {};
    QLabel *pnlDelivery = nullptr, *pnlTakeOut = nullptr;
    int m_modulo = 0;
};
