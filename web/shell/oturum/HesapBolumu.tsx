import type { User } from '@supabase/supabase-js';
import { SignOut, ArrowSquareOut } from '@phosphor-icons/react';
import { openInNew, sitePage } from '../adresler';
import { SurumSatiri } from '../guncelleme/SurumSatiri';
import { confirm } from '../onay';
import { Avatar } from './Avatar';
import { cikisYap } from './oturum';

// Settings section `hesap`.
export function HesapBolumu({ user }: { user: User }) {
  async function cikis() {
    if (await confirm('Çıkış yapılsın mı?', 'Oturumunuz bu cihazda kapanır.', 'Çıkış yap')) await cikisYap();
  }

  return (
    <div className="hesap-bolumu">
      <div className="hesap-kimlik">
        <Avatar user={user} size={64} />
        <div>
          {typeof user.user_metadata?.full_name === 'string' && <strong className="hesap-ad">{user.user_metadata.full_name}</strong>}
          <span data-testid="hesap-eposta">{user.email}</span>
          <p className="soluk">Bu cihazda oturum açan kullanıcı.</p>
        </div>
      </div>
      <div className="dugmeler">
        <button type="button" className="dugme ikincil" onClick={() => openInNew(sitePage('/dashboard'))}>
          <ArrowSquareOut size={18} /> Hesabıma git
        </button>
        <button type="button" className="dugme ikincil" onClick={() => void cikis()}>
          <SignOut size={18} /> Çıkış yap
        </button>
      </div>
      <SurumSatiri />
    </div>
  );
}
