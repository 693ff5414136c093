import { Component, type ReactNode } from 'react';
import { WarningOctagon } from '@phosphor-icons/react';

export class HataEkrani extends Component<{ children: ReactNode }, { crashed: boolean }> {
  state = { crashed: false };

  static getDerivedStateFromError() {
    return { crashed: true };
  }

  componentDidCatch(error: unknown, info: unknown) {
    console.error('[ErrorBoundary] crash', error, info);
  }

  render() {
    if (!this.state.crashed) return this.props.children;
    return (
      <main className="hata-ekrani" role="alert">
        <WarningOctagon size={48} color="var(--danger)" />
        <h1>Beklenmedik bir hata oluştu</h1>
        <p>
          Asistan bir sorunla karşılaştı. Çalışmanıza devam etmek için sayfayı yeniden başlatın. Bu sorun tekrar ederse
          bildirin, hızlıca düzeltelim.
        </p>
        <button type="button" className="dugme birincil" onClick={() => window.location.reload()}>
          Yeniden başlat
        </button>
      </main>
    );
  }
}
