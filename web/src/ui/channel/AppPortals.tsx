import { createPortal } from 'react-dom';
import { NotificationPortal, type NavigationSubscribe } from './NotificationPortal';

/** Places the message channel into the page's "notification" mount point. */
export function AppPortals({
  subscribeToNavigation,
}: {
  subscribeToNavigation?: NavigationSubscribe;
}) {
  const portal = <NotificationPortal subscribeToNavigation={subscribeToNavigation} />;
  const target = document.getElementById('notification');
  return target ? createPortal(portal, target) : portal;
}
