#pragma once
// "Identificação do Cliente" on a terminal with an interactive card client: one button per
// document kind of the store; the CPF button asks the consumer on the PIN pad, the other kinds
// open the ordinary identification screen, "0 - Não Identificar" goes on without identification.
#include <QDialog>
#include <QString>

class QPushButton;
class QLabel;
class TDadosDTef;
class TDadosSiTef;

class TfrmIdentificarClientePinPad : public QDialog
{
    Q_OBJECT
public:
    struct Entrada
    {
        int TipoVenda = 0;
        int TipoVendaManual = -1;
        bool Obrigatorio = false;
        QString DOTZID{};
        int CONTROLE = 0;
        bool IdentCliente = true;
        bool TelaTouch = false;
    };
    struct Resultado
    {
        int TipoDoc = -1;
        QString sDoc, Nome, Endereco, DOTZID;
        int CONTROLE = 0;
    };
    // True when the consumer was identified; r then holds the document and its kind.
    [[nodiscard]] static bool ExibirForm(const Entrada &e, Resultado &r);
    // The screen for a sale screen's consumer: when identified, the kind, document, name and
    // address (and the loyalty number, when given) take what was identified; else they stay.
    [[nodiscard]] static bool Identificar(const Entrada &e, int &TipoDoc, QString &sDoc, QString &Nome, QString &Endereco,
                                          QString *DOTZID = nullptr);

    TfrmIdentificarClientePinPad(const Entrada &e, QWidget *parent = nullptr);
    QList<QPushButton *> botoes() const { return m_botoes; }
    QPushButton *btnNaoIdentificar() const { return m_nao; }
    Resultado resultado;
    // The client that asks the PIN pad (the one of the payment, else one created for this screen).
    TDadosDTef *dedicado = nullptr;
    TDadosSiTef *sitef = nullptr;

    // The actions of the buttons, by position (from 1).
    void acionar(int posicao);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    Entrada m_e;
    QList<QPushButton *> m_botoes;
    QPushButton *m_nao;
    QLabel *m_hora;
};
