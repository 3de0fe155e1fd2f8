#pragma once
// "Cadastro de Fornecedor": the store's suppliers (CADFORNECEDOR). Each save of an existing
// supplier logs the previous content of every changed fiscal field in CADFORNECEDORALTERACAO,
// which the participant-change records of the tax files read.
#include "backoffice/staff/ui/CadastroPessoas.h"

#include <QMap>

class QComboBox;
class QLineEdit;

class TfrmCadFornecedor : public CadastroPessoas
{
    Q_OBJECT
public:
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);
    explicit TfrmCadFornecedor(QWidget *parent = nullptr);

    void cbxPessoaChange();
    void edtCidCodigoExit();
    QLineEdit *campo(const QString &coluna) const { return m_campos.value(coluna); }
    QComboBox *cbxPessoa() const { return m_pessoa; }
    QLineEdit *edtCidade() const { return m_cidade; }

    // Field numbers of the change log, in logging order, with their columns.
    static const QList<QPair<int, QString>> &camposLog();

protected:
    QString textoLog() const override;
    bool CarregarRegistro(int codigo, bool &encontrado) override;
    bool GravarRegistro() override;
    bool Localizar() override;
    void LimparDados() override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QMap<QString, QLineEdit *> m_campos;
    QComboBox *m_pessoa;
    QLineEdit *m_cidade;
    QString valor(const QString &coluna) const;
};
