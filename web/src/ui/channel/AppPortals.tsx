import { createPortal } from 'react-dom';
import { NotificationPortal } from './NotificationPortal';

/** Places the message channel into the page's "notification" mount point. */
export function AppPortals() {
  const target = document.getElementById('notification');
  return target ? createPortal(<NotificationPortal />, target) : <NotificationPortal />;
}
