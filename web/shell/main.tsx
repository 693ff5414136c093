import { createRoot } from 'react-dom/client';
import { StartPage } from './StartPage';
import { registerServiceWorker } from './serviceWorker';

registerServiceWorker();
createRoot(document.getElementById('root')!).render(<StartPage />);
