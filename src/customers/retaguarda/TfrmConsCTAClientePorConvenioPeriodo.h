#pragma once
// "CONSULTA CONVÊNIO POR PERÍODO": the agreements' accounts per day and customer over a period,
// option 09 of the customers menu.
#include "customers/ExtratoConvenioPeriodo.h"
#include "customers/ui/TelaExtrato.h"

class QLineEdit;
class QListWidget;
class QPushButton;

// On the statements' frame: its code field takes the agreement, its search button the agreement
// search.
class TfrmConsCTAClientePorConvenioPeriodo : public TelaExtrato
{
    Q_OBJECT
public:
    TfrmConsCTAClientePorConvenioPeriodo();
    static void Exibirform();

    QLineEdit *mkeDataInicial, *mkeDataFinal;

    // The query of the period; true when rows were found (the report shown).
    bool Consultar();
    bool Imprimir();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    // F2 opens the agreement search only from the code field.
    void keyPressEvent(QKeyEvent *e) override;

private:
    void limpar();
    void sairCodigo();
    QString nomeConvenio(int codigo) const;
    std::vector<ExtratoConvenioPeriodo::Linha> m_linhas;
};
