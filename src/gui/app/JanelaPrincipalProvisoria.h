// A minimal main window used until the real one registers itself: the main
// caption and "Sair do Kovan", so the program starts and ends cleanly.
#pragma once

#include <QMainWindow>

class QPushButton;

namespace kovan {

class JanelaPrincipalProvisoria : public QMainWindow {
    Q_OBJECT
public:
    explicit JanelaPrincipalProvisoria(QWidget *parent = nullptr);
    QPushButton *SairDoKovan;
};

}  // namespace kovan
