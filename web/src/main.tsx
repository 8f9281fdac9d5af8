import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { installNotificationShim } from './platform/notification';
import { StartPage } from './shell/StartPage';

// Desktop notifications of the page go through the host's notification plugin.
installNotificationShim();

const root = document.getElementById('root');
if (root) {
  createRoot(root).render(
    <StrictMode>
      <StartPage />
    </StrictMode>,
  );
}
