#pragma once
// "CONSULTA CONVÊNIO POR PERÍODO": the agreements' accounts per day and customer over a period,
// option 09 of the customers menu.
#include "customers/ExtratoConvenioPeriodo.h"
#include "shell/kit/DialogoMendro.h"

class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmConsCTAClientePorConvenioPeriodo : public DialogoMendro
{
    Q_OBJECT
public:
    TfrmConsCTAClientePorConvenioPeriodo();
    static void Exibirform();

    QLineEdit *edtCodigo, *edtNome, *mkeDataInicial, *mkeDataFinal;
    QListWidget *lstResultado;
    QPushButton *btnConsultar, *btnImprimir, *btnFechar;

    // The query of the period; true when rows were found (the report shown).
    bool Consultar();
    bool Imprimir();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void limpar();
    void sairCodigo();
    QString nomeConvenio(int codigo) const;
    std::vector<ExtratoConvenioPeriodo::Linha> m_linhas;
    bool m_entrando = false;
};
