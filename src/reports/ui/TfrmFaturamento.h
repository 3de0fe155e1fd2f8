#pragma once
// The revenue screens of the revenue menu: by date ("Faturamento por Data"), by hour and half hour,
// by terminal (summary, and by terminal and date) and by cash operator (summary, and by operator
// and date). Each follows the report frame; the terminal and operator fields look their code up.
#include "reports/Faturamento.h"
#include "reports/ui/TelaRelatorio.h"

class QCheckBox;

class TfrmFaturamento : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    enum class Tipo { Data, Hora, MeiaHora, Pdv, PdvData, Operador, OperData };
    explicit TfrmFaturamento(Tipo tipo, QWidget *parent = nullptr);
    static void ExibirForm(Tipo tipo);

    QLineEdit *edtCodigo = nullptr;   // terminal (hour, terminal and date) or operator (operator and date)
    QLineEdit *edtnome = nullptr;
    QLineEdit *edtAbertura = nullptr; // hour
    QCheckBox *ckbValorZero = nullptr; // operator summary

protected:
    bool validarFiltros() override;
    std::optional<Relatorios::Tabela> consultar() override;
    void mostrarTotais() override;
    QString semResultado() const override;
    void aposSemResultado() override;
    int moduloAuditoria() const override;
    int numeroRelatorio() const override;
    SqlParams parametrosModelo() const override;
    bool modeloLeGrade() const override;
    const Relatorios::DefinicaoTexto *layoutTexto() const override;
    QString filtroTexto() const override;
    QString filtroTextoEstreito() const override;

private:
    // The by-hour filter line, `antesAbertura` written before its opening part.
    QString filtroHora(const QString &antesAbertura) const;
    // Looks the code up when the field is left; false (said) when it does not exist.
    bool conferirCodigo();
    void pesquisarCodigo();
    Faturamento::Filtro filtro() const;
    bool eOperador() const { return m_tipo == Tipo::OperData; }

    Tipo m_tipo;
    Faturamento::Totais m_somas;
};
