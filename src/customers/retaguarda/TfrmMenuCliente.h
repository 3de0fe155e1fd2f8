#pragma once
// The customers menu ("CLIENTES") of the main menu, the customer history and the screen that
// writes and sends the corporate agreement's account-movement files.
#include "kit/DialogoMendro.h"
#include "kit/TMenuPadrao.h"

#include <QDate>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

class TfrmMenuCliente : public TMenuPadrao
{
    Q_OBJECT
public:
    explicit TfrmMenuCliente(QWidget *parent = nullptr);
    static void ExibirForm(const QColor &btnColor = {}, const QColor &btnColorHot = {});
    // Options 01 and 02: an open cash register (and, for 01, every TEF network the terminal uses
    // answering); false tells why.
    static bool PodePagar(bool verificarTEF);
};

// "Histórico de Cliente": the accounts of one customer settled in a period.
class TfrmHistoricoCliente : public DialogoMendro
{
    Q_OBJECT
public:
    TfrmHistoricoCliente();
    static void Exibirform();

    QLineEdit *edtCodigo, *edtNome, *mkeDataInicial, *mkeDataFinal;
    QTableWidget *dbghistoricoCliente;
    QPushButton *btnConsultarCliente, *btnConsolidado, *btnPeriodo, *btnFechar;

    // The query of the period; true when accounts were found.
    bool Consultar();
    int contaAtual() const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void fecharResultado();
    void sairCodigo();
    void pesquisarCliente();
    bool m_entrando = false;
};

// "Gerar Arquivo de Movimento Conta Cliente": the closed days of a period, the ones chosen written
// and sent to the corporate agreement's client.
class TfrmGerarArqCtaCliente : public DialogoMendro
{
    Q_OBJECT
public:
    TfrmGerarArqCtaCliente();
    // True when the screen ended with an export.
    static bool ExibirForm();
    bool Preparar();

    QComboBox *cbxLoja;
    QLineEdit *mkeDataInicial, *mkeDataFinal;
    QListWidget *lstDatas;
    QPushButton *btnListar, *btnSelecionarTudo, *btnExportar, *btnFechar;

    // The store chosen in the combo (a click, Enter): it becomes the store worked on, the date
    // list is emptied and the start date is typed next; no store gives "Selecione uma loja.".
    void EscolherLoja();
    bool Listar();
    void SelecionarTudo();
    bool Exportar();
    bool exportou = false;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
};
