#pragma once
// "Painel de situação PDV(s)": the openings of the open days by situation, with the next step of
// each (reduce an open one, close a reduced one) and the day closing.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class ModeloSituacaoPDV;

class TfrmConsSituPDV : public QDialog
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmConsSituPDV(QWidget *parent = nullptr);

    QLineEdit *edtCodiPDV;
    QLineEdit *edtDescPDV;
    QTableView *grdAbertos, *grdReduzidos, *grdFechados, *grdLoja24h;
    QLabel *lblAbertos, *lblReduzidos, *lblFechados, *lblLoja24h; // the empty notices
    QLabel *lblDiasAbertos;
    QPushButton *btnReduzir, *btnFechar, *btnEncerrarPDV, *btnConsultar, *btnEncerraDia, *btnSair;
    // Loads the lists with a terminal code (above 0) or a description ("TODOS" or empty: all).
    void Carregar(int codigo, const QString &descricao);
    void Consultar();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void reduzir();
    void fechar();
    void encerrarPDV();
    void tecladoCodigo();
    ModeloSituacaoPDV *m_abertos, *m_reduzidos, *m_fechados, *m_loja24h;
    QTimer *m_atualizar;
};
