// The time slots of a date: a time inside a slot opens it, the end time that runs into another
// slot, the quantity-or-value rule, deletion, and the replication of a date onto a period in one
// transaction.
#include "TelasCatalogoIITeste.h"

#include "backoffice/catalogue/ui/ModeloGradeCatalogo.h"
#include "backoffice/catalogue/ui/TfrmCadTempo.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The tests start from a date that holds two slots, one limited by quantity and one by value, and
// drive the form through its fields and keys as an operator would. Opening the form enters that
// date, and entering a start time then decides what the form does: cEstado is 'B' at rest, 'E'
// while a stored slot is open and 'I' while a new one is being filled in. Each expected message or
// answer is queued on prompter before the key that brings it up. Results are compared with what
// the database holds, as text built by gravadas, so a refused save shows up as an unchanged list.
class CadTempo : public TelasCatalogoIITeste
{
protected:
    void SetUp() override
    {
        TelasCatalogoIITeste::SetUp();
        // The two slots leave a gap from 12:00 to 14:00 and carry one limit each: quantity 20 with
        // value 0, and quantity 0 with value 15. The tests depend on these exact times, so
        // changing them here changes what "inside", "between" and "running into" mean below.
        executar("INSERT INTO CADTEMPO (LOJ_CODIGO, TMP_DATA, TMP_HRINICIO, TMP_HRFIM, TMP_QTDE, TMP_VALOR) VALUES (1, :D, '10:00', '12:00', 20, 0)",
                 {{"D", dia}});
        executar("INSERT INTO CADTEMPO (LOJ_CODIGO, TMP_DATA, TMP_HRINICIO, TMP_HRFIM, TMP_QTDE, TMP_VALOR) VALUES (1, :D, '14:00', '16:00', 0, 15)",
                 {{"D", dia}});
    }
    std::unique_ptr<TfrmCadTempo> abrir()
    {
        auto f = std::make_unique<TfrmCadTempo>();
        // EXPECT and not ASSERT, because a GoogleTest ASSERT returns without a value and cannot be
        // used in a function that returns the form.
        EXPECT_TRUE(f->PrepararLojas());
        f->show();
        f->dedInicial->setFocus();
        f->dedInicial->setText(dia.toString(QStringLiteral("dd/MM/yyyy")));
        // Setting the text does not confirm the date. The Enter does, and it counts for the date
        // because that field was given the focus first.
        tecla(f.get(), Qt::Key_Return);
        return f;
    }
    void inicio(TfrmCadTempo &f, const QString &hora)
    {
        f.mkeHoraInicial->setFocus();
        f.mkeHoraInicial->setText(hora);
        tecla(&f, Qt::Key_Return);
    }
    // "start-end/qty/value" of the stored slots of a date.
    QStringList gravadas(const QDate &d)
    {
        QStringList r;
        // The read uses its own transaction, so it sees what the form has committed and not what
        // it merely shows or still holds open.
        auto att = FbAttachment::attach(db.loja());
        auto tr = att->startTransaction();
        const DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT TMP_HRINICIO, TMP_HRFIM, TMP_QTDE, TMP_VALOR FROM CADTEMPO WHERE "
                                                             "LOJ_CODIGO = 1 AND TMP_DATA = :D ORDER BY TMP_HRINICIO"),
                                         {{"D", d}});
        // The order by start time makes the list comparable as a whole, and the value is written
        // with two decimals: the second slot of SetUp reads "14:00-16:00/0/15.00".
        for (ds->First(); !ds->Eof(); ds->Next())
            r << QStringLiteral("%1-%2/%3/%4")
                     .arg(ds->FieldByName(QStringLiteral("TMP_HRINICIO")).asTime().toString(QStringLiteral("HH:mm")),
                          ds->FieldByName(QStringLiteral("TMP_HRFIM")).asTime().toString(QStringLiteral("HH:mm")))
                     .arg(ds->FieldByName(QStringLiteral("TMP_QTDE")).asInteger())
                     .arg(ds->FieldByName(QStringLiteral("TMP_VALOR")).asCurrency().toString(2));
        return r;
    }
    // A fixed date, so that the offsets from -5 to +4 days used below give the same dates on every
    // run.
    const QDate dia{2026, 12, 10};
};

// Every button of the row shows its whole caption ("Consultar [F2]", not "onsultar [F2"), however
// many buttons share the row.
TEST_F(CadTempo, ButtonCaptionsAreNotCut)
{
    auto f = abrir();
    // Lets the pending layout events run, so that the widths measured below are the final ones.
    QCoreApplication::processEvents();
    const QList<QPushButton *> botoes = f->findChildren<QPushButton *>();
    // Without a minimum the loop would pass on a form in which no button was found.
    ASSERT_GE(botoes.size(), 8);
    for (QPushButton *b : botoes) {
        if (!b->isVisible() || b->text().isEmpty())
            continue;
        // The size hint is the width the style needs for the whole caption, so a narrower button
        // would cut it.
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
    }
}

TEST_F(CadTempo, ATimeInsideASlotOpensItAndATimeBetweenSlotsStartsANewOne)
{
    auto f = abrir();
    EXPECT_EQ(f->cdsCadTempo->rowCount(), 2);
    // 11:30 lies in 10:00-12:00, so the typed time gives way to the start of the stored slot and
    // its end and quantity are filled in.
    inicio(*f, QStringLiteral("11:30"));
    ASSERT_EQ(f->cEstado, 'E');
    EXPECT_EQ(f->mkeHoraInicial->text(), "10:00");
    EXPECT_EQ(f->mkeHorafinal->text(), "12:00");
    EXPECT_EQ(f->edtQTDE->text(), "20");
    f->edtQTDE->setText(QStringLiteral("25"));
    // 12:15 still ends before the next slot at 14:00, so the longer slot is accepted. The list
    // below keeps two entries, which shows the row was changed and not added again.
    f->mkeHorafinal->setText(QStringLiteral("12:15"));
    prompter->responder(true, QStringLiteral("Confirma a alteração?"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstado, 'B');
    EXPECT_EQ(gravadas(dia), (QStringList{"10:00-12:15/25/0.00", "14:00-16:00/0/15.00"}));

    // The first slot now ends at 12:15, so 12:30 falls in the gap and the typed time stays as the
    // start of a new slot.
    inicio(*f, QStringLiteral("12:30"));
    EXPECT_EQ(f->cEstado, 'I');
    EXPECT_EQ(f->mkeHoraInicial->text(), "12:30");
}

TEST_F(CadTempo, AnEndRunningIntoAnotherSlotIsRefusedOnEnterAndOnSave)
{
    auto f = abrir();
    inicio(*f, QStringLiteral("12:30"));
    ASSERT_EQ(f->cEstado, 'I');
    // 14:30 lies inside the slot 14:00-16:00 and 14:00 is exactly its start: touching the start of
    // the next slot is already refused.
    for (const char *fim : {"14:30", "14:00"}) {
        f->mkeHorafinal->setFocus();
        f->mkeHorafinal->setText(QString::fromLatin1(fim));
        prompter->esperarMensagem(QStringLiteral("Horário já cadastrado para outro período. "));
        tecla(f.get(), Qt::Key_Return);
        EXPECT_EQ(f->mkeHorafinal->text(), QString::fromLatin1(fim)); // kept for correction
    }
    // Left without Enter, the end 14:00 is refused by the save.
    f->edtQTDE->setText(QStringLiteral("5"));
    prompter->esperarMensagem(QStringLiteral("Hora final já existe em outro período nesta data."));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstado, 'I');
    // 12:00 comes before the start 12:30, so here the save objects to the order of the two times
    // and no longer to the other slot.
    f->mkeHorafinal->setText(QStringLiteral("12:00"));
    prompter->esperarMensagem(QStringLiteral("HORA FINAL deve ser maior que HORA INICIAL."));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(gravadas(dia).size(), 2);
}

TEST_F(CadTempo, ASlotNeedsAQuantityOrAValueAndAQuantityClearsTheValue)
{
    auto f = abrir();
    inicio(*f, QStringLiteral("17:00"));
    f->mkeHorafinal->setText(QStringLiteral("18:00"));
    // Neither the quantity nor the value has been filled in for this new slot, and the refused
    // save must keep the typed end.
    prompter->esperarMensagem(QStringLiteral("Informe a quantidade ou o valor."));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstado, 'I');
    EXPECT_EQ(f->mkeHorafinal->text(), "18:00");

    // The value is filled first so that its clearing can be seen: typing the quantity 3 turns
    // 25,00 back into 0,00.
    f->ccyValor->setText(QStringLiteral("25,00"));
    f->edtQTDE->setFocus();
    digitar(f.get(), QStringLiteral("3"));
    EXPECT_EQ(f->ccyValor->text(), "0,00");
    f->ccyValor->setFocus();
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    tecla(f.get(), Qt::Key_Return); // Enter in the value saves
    EXPECT_EQ(gravadas(dia), (QStringList{"10:00-12:00/20/0.00", "14:00-16:00/0/15.00", "17:00-18:00/3/0.00"}));
}

TEST_F(CadTempo, DeleteRemovesTheChosenSlot)
{
    auto f = abrir();
    // 15:00 opens the slot 14:00-16:00, and F4 then deletes the slot that is open, not the one
    // typed.
    inicio(*f, QStringLiteral("15:00"));
    ASSERT_EQ(f->cEstado, 'E');
    prompter->responder(true, QStringLiteral("Confirma Exclusão?"));
    tecla(f.get(), Qt::Key_F4);
    EXPECT_EQ(f->cEstado, 'B');
    EXPECT_EQ(gravadas(dia), QStringList{"10:00-12:00/20/0.00"});
    // The form's own list must follow the deletion as well as the table.
    EXPECT_EQ(f->cdsCadTempo->rowCount(), 1);
}

TEST_F(CadTempo, ViewAccessCannotStartASlot)
{
    // The user is switched before the form is opened. Opening still works with this access, and
    // the refusal comes when a new slot is started at 12:30.
    md->sUSU_NOME = QStringLiteral("BETO");
    auto f = abrir();
    prompter->esperarMensagem(semAcesso());
    inicio(*f, QStringLiteral("12:30"));
    EXPECT_EQ(f->cEstado, 'B');
}

TEST_F(CadTempo, ReplicationRewritesThePeriodAndLeavesTheOriginDate)
{
    // This date lies within the period and has a slot the origin does not have. Its 08:00-09:00
    // must be gone after the copy, which tells a rewrite from a merge.
    const QDate outro = dia.addDays(2);
    executar("INSERT INTO CADTEMPO (LOJ_CODIGO, TMP_DATA, TMP_HRINICIO, TMP_HRFIM, TMP_QTDE, TMP_VALOR) VALUES (1, :D, '08:00', '09:00', 1, 0)",
             {{"D", outro}});
    auto f = abrir();
    f->dedInicial->setFocus();
    tecla(f.get(), Qt::Key_F6); // from the date: "Avançado"
    ASSERT_TRUE(f->pnlAvancado->isVisible());
    const auto texto = [](const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };

    // From a date without slots nothing changes.
    f->dedOrigem->setText(texto(dia.addDays(-5)));
    // The period -3 to +3 covers the date prepared above, so clearing the period before looking at
    // the origin would show as a lost slot.
    f->dedInicio->setText(texto(dia.addDays(-3)));
    f->dedFinal->setText(texto(dia.addDays(3)));
    prompter->esperarMensagem(QStringLiteral("Não existe cadastro de tempo para a data informada. "));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(gravadas(outro), QStringList{"08:00-09:00/1/0.00"});

    f->dedOrigem->setText(texto(dia));
    f->dedInicio->setText(texto(dia.addDays(3)));
    prompter->esperarMensagem(QStringLiteral("Data final deve ser maior ou igual a data inicial. "));
    // The period now runs from +3 to +1. After the refusal the panel is still in use, so the next
    // dates are typed straight into it.
    f->dedFinal->setText(texto(dia.addDays(1)));
    tecla(f.get(), Qt::Key_F5);

    f->dedInicio->setText(texto(dia.addDays(-3)));
    f->dedFinal->setText(texto(dia.addDays(3)));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_FALSE(f->pnlAvancado->isVisible());
    const QStringList duas{"10:00-12:00/20/0.00", "14:00-16:00/0/15.00"};
    // The period includes the origin itself at 0, which must keep its two slots and neither lose
    // nor double them. Both ends, -3 and +3, are copied too.
    for (int i = -3; i <= 3; ++i)
        EXPECT_EQ(gravadas(dia.addDays(i)), duas) << i;
    EXPECT_TRUE(gravadas(dia.addDays(4)).isEmpty());
}

TEST_F(CadTempo, AFailedCopyLeavesEveryDateAsItWas)
{
    const QDate outro = dia.addDays(1);
    // This slot stands on the first date of the period. It would be lost if that date were
    // rewritten and committed before the copy as a whole succeeded.
    executar("INSERT INTO CADTEMPO (LOJ_CODIGO, TMP_DATA, TMP_HRINICIO, TMP_HRFIM, TMP_QTDE, TMP_VALOR) VALUES (1, :D, '08:00', '09:00', 1, 0)",
             {{"D", outro}});
    // A rule of the database refuses the copies onto the second date after the origin.
    executar(QStringLiteral("CREATE EXCEPTION E_TESTE_TEMPO 'recusado'"));
    // The trigger compares the date with a literal in ISO form and lets other dates through, so
    // just +2, the middle of the period +1 to +3, fails.
    executar(QStringLiteral("CREATE TRIGGER CADTEMPO_TESTE FOR CADTEMPO BEFORE INSERT AS BEGIN IF (NEW.TMP_DATA = DATE '%1') THEN "
                            "EXCEPTION E_TESTE_TEMPO; END")
                 .arg(dia.addDays(2).toString(Qt::ISODate)));
    auto f = abrir();
    tecla(f.get(), Qt::Key_F9);
    ASSERT_TRUE(f->pnlAvancado->isVisible());
    f->dedOrigem->setText(dia.toString(QStringLiteral("dd/MM/yyyy")));
    f->dedInicio->setText(outro.toString(QStringLiteral("dd/MM/yyyy")));
    f->dedFinal->setText(dia.addDays(3).toString(QStringLiteral("dd/MM/yyyy")));
    prompter->esperarMensagem(QStringLiteral("Ocorreu um erro na importação. "));
    tecla(f.get(), Qt::Key_F5);
    // The slot on +1 is back although its date comes before the failing one, and +3 has received
    // nothing.
    EXPECT_EQ(gravadas(outro), QStringList{"08:00-09:00/1/0.00"});
    EXPECT_TRUE(gravadas(dia.addDays(3)).isEmpty());
}

} // namespace
