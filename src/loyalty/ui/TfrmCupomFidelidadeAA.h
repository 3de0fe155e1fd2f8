#pragma once
// The kiosk's fan-club coupon entry: the customer types the coupon's number on the on-screen
// keyboard; each code goes through the coupon rules of the counter's coupon screen (one coupon per
// kiosk sale) and is listed with its promotion and a delete mark. "CANCELAR" drops what was typed.
#include "kiosk/ui/TelaQuiosque.h"

#include <QList>

class QLineEdit;

class TfrmCupomFidelidadeAA : public TelaQuiosque
{
    Q_OBJECT
public:
    // The coupon entry for the sale `iVenCtrl`; the coupons accepted stay in the coupon list of
    // the sale. True when some are there, waiting for their products to be launched. `NaVenda`: the
    // coupons the sale holds already.
    static bool ExibirForm(int iVenCtrl, Currency ValorLegenda, int iIDIOMA, const QString &sModoTela, const QList<int> &NaVenda = {});
    // The open form, null when none.
    static TfrmCupomFidelidadeAA *aberta();

    TfrmCupomFidelidadeAA(int iVenCtrl, Currency ValorLegenda, int iIDIOMA, const QString &sModoTela, const QList<int> &NaVenda = {},
                          QWidget *parent = nullptr);
    ~TfrmCupomFidelidadeAA() override;

    // A key of the on-screen keyboard ("Espaço" a blank, "⌫" back, "Enter" launches the code).
    void tecla(const QString &t);
    void LancarCupom();
    void confirmar(); // "CONFIRMAR": closes on a blank code, else launches it
    void cancelar();  // "CANCELAR": drops the coupons still to be launched
    void excluir(int linha); // the delete mark of a coupon line
    QString codigo() const;

protected:
    void cancelarPorTecla() override { cancelar(); }
    void keyPressEvent(QKeyEvent *e) override;

private:
    void mostrarCupons();
    int m_venda;
    QString m_modo;
    QList<int> m_naVenda;
    QLineEdit *m_edtCupom = nullptr;
};
