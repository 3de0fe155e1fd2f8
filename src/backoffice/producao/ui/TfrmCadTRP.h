#pragma once
// "TRP - Terminal de Requisição de Produto": a production terminal of the store with its layout,
// timers, control and contingency terminals, the sale terminal of each area, the order-number
// panel call and the online-ordering options.
#include "backoffice/catalogue/ui/CadastroCatalogoVenda.h"
#include "backoffice/producao/CadTRP.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QGroupBox;

class TfrmCadTRP : public CadastroCatalogoVenda
{
    Q_OBJECT
public:
    // Opened with "frmCadTRP" and "TRP_CODIGO" (its permission key and code counter).
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);
    TfrmCadTRP();

    QLineEdit *edtDescricao, *edtControle, *edtControleNome, *edtContingencia, *edtContingenciaNome;
    QComboBox *cbxTipo, *cbxAreas;
    QCheckBox *ckbMudarCor, *ckbOcultar, *ckbRegTempo, *ckbPainel;
    QLineEdit *edtMudarCorTempo, *edtOcultarTempo;
    QLineEdit *edtArea[4], *edtAreaNome[4];
    QLineEdit *edtPainel, *edtPainelNome;
    QGroupBox *grpApp;
    QCheckBox *ckbPronto, *ckbEntregue, *ckbProntoAuto, *ckbEntregueAuto;

    // The screen's values as the registration sees them.
    CadTRP::Dados dados() const;
    // Leaving a terminal, area or panel field: its name, or the refusal and the field cleared.
    void sairControle(QLineEdit *edt, QLineEdit *nome);
    void sairArea(int area);
    void sairPainel();
    // The layout chosen: the areas list, timers and area fields enabled as it allows.
    void tipoAlterado();

protected:
    QString PerguntaExistente(const QString &codigo) const override;
    QWidget *PrimeiroCampo() const override;
    int CodigoMaximo() const override { return 32767; }
    void NovoRegistro() override;
    void LimparDados() override;
    bool CarregarRegistro(int codigo, bool &encontrado) override;
    bool GravarRegistro() override;
    bool ExcluirRegistro() override;
    bool Localizar() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void habilitar();
    QWidget *campo(CadTRP::Campo c) const;
    bool pesquisarTRP(QLineEdit *destino);
    bool pesquisarPDV(QLineEdit *destino);
    bool pesquisarPainel();
};
