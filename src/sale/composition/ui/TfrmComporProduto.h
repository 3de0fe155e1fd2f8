#pragma once
// The keyboard composition screen: the operator types the product to compose and its quantity,
// then, operation by operation, the components to add or take out, and confirms; the composition
// is then launched into the sale.
#include "sale/composition/Composicao.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStringListModel;

class TfrmComporProduto : public QDialog
{
    Q_OBJECT
public:
    // True when the composition was confirmed and launched; the in/out fields of p advance.
    [[nodiscard]] static bool ExibirForm(ParametrosComposicao &p);

    // The product search of the sale screens ([F2]), registered by them: the product chosen, its
    // level, and for a component the restriction's per-pick quantity and repeat flag. `tipo` is "G"
    // for the main product and "P" for a component.
    struct ResultadoConsulta
    {
        int PRO_CODIGO = 0;
        int PNI_NIVEL = 0;
        int CPC_QTDELANCTO = 0;
        QString CPC_REPETIR{};
    };
    using Consulta = std::function<bool(const QString &tipo, int COP_CODIGO, int produtoPrincipal, ResultadoConsulta &r)>;
    static Consulta &ConsultarProduto();

    explicit TfrmComporProduto(ParametrosComposicao &p, QWidget *parent = nullptr);
    Composicao &composicao() { return m_comp; }
    // Looks the main product up as when its field is left; false when it is refused.
    [[nodiscard]] bool SairProdutoPrincipal(int PNI_NIVEL = 0);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void reject() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void montar();
    void consultar();
    void enterNumLancto();
    void enterProduto();
    void confirmar();
    void CalcularVlrProdutoComposto();
    void propor();

    ParametrosComposicao &m_p;
    Composicao m_comp;
    bool m_confirmado = false;
    bool m_fixouHora = false;
    int m_qtdeConsulta = 0;
    QString m_repetirConsulta;

    QLineEdit *edCodigo = nullptr, *edQtde = nullptr, *edNumLancto = nullptr, *edProduto = nullptr;
    QComboBox *cbxTipo = nullptr;
    QListView *dbgComposicao = nullptr;
    QStringListModel *m_mComposicao = nullptr;
    QLabel *lblDescricao = nullptr, *lblUnidade = nullptr, *lblVlrUnitario = nullptr, *lblSubtotal = nullptr,
           *lblComponente = nullptr;
    QPushButton *btnConsultar = nullptr, *btnConfirmar = nullptr, *btnObservacao = nullptr, *btnCancelar = nullptr;
};
