#pragma once
// "Cadastro de Clientes": the back office's customer registration (identity and documents,
// address free or from the street registry, delivery fee or region, blocked flag and history,
// agreement and debit limit), opened from the configuration menu and from the invoice screens
// with a customer's code.
#include "backoffice/catalogue/ui/CadastroCatalogoVenda.h"
#include "core/TMDIdentity.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TfrmCadClienteRetaguarda : public CadastroCatalogoVenda
{
    Q_OBJECT
public:
    TfrmCadClienteRetaguarda();
    // iCLI_CODIGO > 0 opens that customer; false when the screen could not open (the reason shown).
    static bool ExibirForm(int iCLI_CODIGO, const QString &sFrmName, const QString &CampoControle);
    // The checks of the opening (store list, fees, agreements, regions); false stops it.
    bool Preparar(int iCLI_CODIGO, const QString &sFrmName);

    QString sTipoTaxaEntrega;
    bool bTrabLogradouro = false, bEdicaoAtiva = false, bCodigoRecebido = false;
    QString sHistorico;

    QLineEdit *edtNome, *edtCEI, *edtCartao, *edtMatricula, *edtNIT, *edtDocumento, *edtIE, *edtSUFRAMA, *edtDtNasc, *edtIM;
    QComboBox *cbxDocumento, *cbxLogradouro;
    QLabel *lblDocumento, *lblTipoLogradouro, *lblCidade, *lblRegiao, *lblTaxaValor, *lblConvenio;
    QLineEdit *edtEndereco, *edtNumero, *edtComplemento, *edtBairro, *edtCEP, *edtCidade, *edtFone, *edtReferencia, *edtEmail;
    QLineEdit *edtRegiao, *edtTaxa, *edtDotz, *edtDtCadastro, *edtDtUltPed, *edtObservacao, *edtConvenio, *edtLimite;
    QCheckBox *ckbBrinde, *ckbBloqueado, *ckbLimite;
    QPushButton *btnHistorico, *btnHistOk, *btnHistCancelar;
    QWidget *pnlHistorico;
    QPlainTextEdit *memHistorico;
    std::vector<int> m_linhasOcultas; // the data rows the history panel hides, shown again when it closes

    void AnalisarModoTabela(bool Incluir) override;
    bool ExibirDados(int codigo);
    // The fee's display text: value with the currency symbol, " + ", percentage with " %"; "0.00".
    QString ExibirTxEntrega(int loja, int codigo);
    bool BuscarRegiao(int loja, int codigo);
    bool ExibirConvenio(const QString &codigo);
    int ConvenioPadrao();
    bool ValidarAreaAtuacao();
    void AbrirHistorico();
    void FecharHistorico(bool gravar);
    // The document typed has the kind's number of digits and passes its check.
    bool DocumentoValido();

protected:
    QString PerguntaExistente(const QString &codigo) const override;
    QWidget *PrimeiroCampo() const override;
    bool CarregarRegistro(int codigo, bool &encontrado) override;
    bool GravarRegistro() override;
    bool ExcluirRegistro() override;
    bool Localizar() override;
    void LimparDados() override;
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void escolherLoja();
    void aplicarTipoDocumento(int indice, bool limpar);
    void ajustarCamposTaxaEntrega();
    void mostrarLinha(QWidget *w, bool visivel);
    bool regiaoVisivel() const;
    bool taxaVisivel() const;
    bool pesquisar(QLineEdit *campo);
    bool recebido = false;
    std::vector<tDadosDocIdentificacao> m_tipos;
};
