// Morrowquill's dialog as a Qt 6 Widgets program would make it, for the
// start-up benchmark: the same seventeen rows of names and values in two
// columns, OK and Cancel beside them.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>

#include <iterator>

#include "app/demo_rows.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle("Morrowquill");
    auto* table = new QTableWidget(static_cast<int>(std::size(kDemoRows)), 2);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < table->rowCount(); ++row) {
        auto* name = new QTableWidgetItem(QString::fromUtf8(kDemoRows[row].name));
        name->setFlags(Qt::ItemIsEnabled);
        table->setItem(row, 0, name);
        table->setItem(row, 1, new QTableWidgetItem(QString::fromUtf8(kDemoRows[row].value)));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QHBoxLayout(&dialog);
    layout->addWidget(table);
    layout->addWidget(buttons, 0, Qt::AlignTop);
    dialog.resize(311, 254);
    dialog.show();
    return app.exec();
}
