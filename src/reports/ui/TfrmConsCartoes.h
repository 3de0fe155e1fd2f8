#pragma once
// "Consulta de Cartões": for one cash day of the store worked on, the tab cards of the day's valid
// number intervals that were not used and the cards that had a finished sale, as two pages of
// number tiles with their counts, printed on the text printer of report 73. A full-screen window
// in the style of the touch screens; the tab-card reports menu opens it.
#include "reports/RelatoriosCartao.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStringListModel;

class TfrmConsCartoes : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmConsCartoes(QWidget *parent = nullptr);
    static void ExibirForm();

    // The query types of cbxTipoConsulta, in its order.
    enum Tipo { Todas = 0, NaoUtilizados = 1, Utilizados = 2 };

    QLineEdit *dedData;
    QComboBox *cbxTipoConsulta;
    QPushButton *btnConsultar, *btnImprimir, *btnFechar;
    QPushButton *btnUpProduto, *btnDownProduto, *JvTransparentButton1, *JvTransparentButton2;
    QLabel *lblNaoUtilizados, *lblQtdeNaoUtilizados, *lblTotalNaoUtilizado;
    QLabel *lblComVenda, *lblQtdeComVenda, *lblTotalComVenda;
    QListView *dbcgNaoUtilizado, *dbcgComVenda;

    void btnConsultarClick();
    void btnImprimirClick();
    // The cards each list shows, in order.
    QStringList cartoesNaoUtilizados() const;
    QStringList cartoesComVenda() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // Drops the lists shown: counts "0", labels disabled, print disabled.
    void limpar();
    void habilitarRotulos(bool naoUtilizados, bool comVenda);

    QStringListModel *m_naoUtilizados, *m_comVenda;
    RelatoriosCartao::CartoesDia m_dia;
    bool m_mostraNaoUtilizados = false, m_mostraComVenda = false;
};
