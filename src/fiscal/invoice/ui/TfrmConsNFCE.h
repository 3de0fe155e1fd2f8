#pragma once
// "Consulta de Documentos Fiscais (NFC-e/SAT)": the sales' NFC-e and CF-e SAT documents by period
// and status, marked by the operator and acted on through the invoice data module: transmit again,
// ask the middleware, cancel, void numbers. Opened from the invoice menu and, in the pending-only
// mode, from the main menu's notice of pending documents.
#include "fiscal/invoice/nota/ConsultaNFCe.h"
#include "kit/DialogoMendro.h"

#include <functional>

class QCheckBox;
class CampoData;
class QDateEdit;
class QLabel;
class QLineEdit;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TfrmConsNFCE : public DialogoMendro
{
    Q_OBJECT
public:
    // pb_ConsClicMenu: the first search lists only the pending, rejected and offline documents.
    static void ExibirForm(bool pb_ConsClicMenu);
    explicit TfrmConsNFCE(bool pb_ConsClicMenu);

    CampoData *edtDataInicial, *edtDataFinal;
    QRadioButton *rbDataCaixa, *rbDataAutorizacao, *rbDataEmissao;
    QCheckBox *ckTransmitido, *ckPendente, *ckTodos;
    QWidget *pnlAvancado;
    QLineEdit *edtPDV, *edtNumeros, *edtControles;
    // The terminal's description beside its code, and the terminal search ("Consulta de PDVS").
    QLineEdit *edtDescricaoPDV;
    QPushButton *btPesquisarPDV;
    // "Status Documento Fiscal" (each box with its document class) and "Status Venda" (each with
    // its sale state), each group with its "Todos".
    QList<QPair<QCheckBox *, QChar>> ckClasses, ckSituacoes;
    QCheckBox *ckTodasClasses, *ckTodasSituacoes;
    QComboBox *cbxTipoDocumento, *cbxTipoVenda;
    QTableWidget *grdNFCe;
    QLabel *lblTotal, *lblQuantidade;
    QPushButton *btConsultar, *btInutilizar, *btAlterar, *btDetalhes, *btImprimir, *btFechar, *btCancelar, *btTransmitir,
        *btnConsultarNota, *btFiltros, *btSelecionarTodos, *btDesmarcarTodos, *btExportar;

    void btConsultarClick();
    void btTransmitirClick();
    void btCancelarClick();
    void btInutilizarClick();
    void btnConsultarNotaClick();
    void marcarTodos(bool marcar);
    // A column title clicked: sorted by it (the same column again: the other way round).
    void ordenarPor(int coluna);
    // "Exportar arquivo .XLS": the list into the spreadsheet file the operator names.
    void btExportarClick();
    // The file dialog of the export; tests replace it.
    static std::function<QString(QWidget *)> &escolherArquivoExportacao();
    void alternarFiltros();
    // The terminal code left: its description, or "PDV Inexistente." and the code cleared.
    bool validarPDV();
    bool pesquisarPDV();
    const QList<ConsultaNFCe::Linha> &linhas() const { return m_linhas; }
    int linhaAtual() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    // A date, terminal, number or list filter entered closes the list until the next search.
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // The list shown, `atual` the current row (the first when out of the list).
    void preencherGrade(int atual = 0);
    void estadoBotoes();
    void lerMarcas();
    QList<ConsultaNFCe::Linha> m_linhas;
    QStringList sl_MsgNfceSat;
    bool m_somentePendentes;
    bool m_atualizacao = false;
    bool m_vazioVisto = false;
    bool m_mostrado = false;
    int m_colunaOrdem = 1;
    bool m_descendente = false;
    bool m_ordenada = false; // the operator sorted by m_colunaOrdem
};
