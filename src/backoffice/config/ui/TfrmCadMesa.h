#pragma once
// "Cadastro de Mesa" and "Cadastro de Cartão": the store's tables (number and location) and tab
// cards (number and chip), and the small menu "MESA / CARTÃO" that opens them. A table number
// another PC took meanwhile moves to the next free one; "Avançado [F8]" creates many tables at
// once, all or none.
#include "backoffice/devices/ui/CadastroDispositivo.h"
#include "kit/TMenuPadrao.h"

class QGroupBox;
#include <QLineEdit>
class QPushButton;

class TfrmCadMesa : public CadastroDispositivo
{
    Q_OBJECT
public:
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);
    TfrmCadMesa();

    QLineEdit *edtLocalizacao;
    QGroupBox *pnlAvancado;
    QLineEdit *edtQuantidade;
    QPushButton *btnAvancado, *btnSalvarAvancado, *btnCancelarAvancado;
    // The bulk creation: `quantidade` new tables after the counter; true when all were stored.
    bool CriarMesas();
    void MostrarAvancado(bool mostrar);

protected:
    QString PerguntaExistente(const QString &codigo) const override;
    QWidget *PrimeiroCampo() const override { return edtLocalizacao; }
    int CodigoMaximo() const override { return 32767; }
    QString Descricao() const override;
    bool ExcluirRegistro() override;
    bool Localizar() override;
    QWidget *CampoSalvar() const override { return edtLocalizacao; }
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool m_lojaHabilitada = false; // the store panel's state before the bulk panel showed
};

class TfrmCadCartao : public CadastroDispositivo
{
    Q_OBJECT
public:
    static void ExibirForm();
    TfrmCadCartao();

    QLineEdit *edtChip, *edtSituacao, *edtMotivo, *edtDataInativacao;

protected:
    QString PerguntaExistente(const QString &codigo) const override;
    QWidget *PrimeiroCampo() const override { return edtChip; }
    QString Descricao() const override;
    bool Localizar() override;
    // The chip, and on insert the situation "Normal": the inactivation fields stay as they are.
    QStringList ColunasGravadas() const override;
    // "Não" to the save question leaves the card being typed as it is.
    bool MantemModoAoRecusarGravacao() const override { return true; }
    // A card keeps the number printed on it: never stored under another.
    bool InsereNoProximoCodigo() const override { return false; }
};

class TfrmMenuMesaCartao : public TMenuPadrao
{
    Q_OBJECT
public:
    static void ExibirForm();
    TfrmMenuMesaCartao();
};
