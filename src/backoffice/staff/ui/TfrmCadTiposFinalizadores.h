#pragma once
// "Cadastro de Tipos de Finalizadores ": one payment method of a store (CADFINALIZADOR) with its
// flags, TEF settings, NFC-e kind, card administrator and brand. On a store synchronised with the
// head office the name and main flags belong to the head office and stay locked here.
#include "backoffice/staff/ui/CadastroPagamentoBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class TfrmCadTiposFinalizadores : public CadastroPagamentoBase
{
    Q_OBJECT
public:
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);
    explicit TfrmCadTiposFinalizadores(QWidget *parent = nullptr);

    QLineEdit *edtNome, *edtFIN_CALLCODIGO, *edtTEF, *edtAdmiCart, *edtAdmiCartDesc, *edtCNPJ;
    QCheckBox *ckbAtivo, *ckbCVale, *ckbEmitCVale, *ckbDebito, *ckbFIN_DADOSADICIONAIS, *ckbAutGerente, *ckbValidarTicket;
    QComboBox *cbxTipoTicket, *cbxRedeTEF, *cbxFIN_TIPOTEF, *cbxTipoCartao, *cbxBandTef, *cbxFormaPagtoNFCe;
    QPushButton *btnAdmiCart;

    // The field rules, run as the boxes change and after a row is loaded.
    void RegraContraVale();
    void RegraDespesa();
    void RegraEmitirContraVale();
    void RegraTEF();
    void RegraValidarTicket();
    // The NFC-e card kinds need the administrator and the brand.
    void RegraCartaoNFCe();
    // Looks the administrator code up (on leaving it); false when refused.
    bool BuscarAdministradora();
    // The administrator search of "[F2]" beside the code.
    void PesquisarAdministradora();

    // The NFC-e kinds that name the card administrator and brand on the invoice.
    static bool TipoCartaoNFCe(int FNF_CODIGO);

protected:
    bool PodeIncluirNovo() override;
    void NovoRegistro() override;
    QWidget *PrimeiroCampo() const override;
    QString NomeLog() const override;
    bool CarregarRegistro(int codigo, bool &encontrado) override;
    bool GravarRegistro() override;
    bool Localizar() override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    int m_admCodigoLido = 0; // the administrator named by the loaded row (for the change of a deleted one)
    bool m_buscandoAdm = false;
    void aplicarRegras();
    void aplicarTrava();
    void preencherListas();
    int codigoLista(const QComboBox *c) const;
    void escolherCodigo(QComboBox *c, int codigo);
};
