// The application's start-up effects, registered in this order when `App` first renders.
import { useSocketClient } from '../../sync/socket';
import { useIsOnline } from '../../ui/data/onlineFlag';
import { useActivityReporting, useNoContextMenu, type ActivityDeps } from '../activity';
import {
  useDesktopNotificationPermission,
  type NotificationPermissionDeps,
} from './useDesktopNotificationPermission';
import { useReconnectWhenOnline } from './useReconnectWhenOnline';
import { useSchoolRoom } from './useSchoolRoom';
import { useWebPush, type WebPushDeps } from './useWebPush';

/** What tests hand in instead of the page's own services. */
export interface StartupDeps {
  activity?: Partial<ActivityDeps>;
  readToken?: () => string | null;
  notificationPermission?: NotificationPermissionDeps;
  webPush?: Partial<WebPushDeps>;
}

export function useStartupEffects(deps: StartupDeps = {}) {
  const socket = useSocketClient();
  const online = useIsOnline();
  useReconnectWhenOnline(socket, online);
  useActivityReporting(deps.activity);
  useSchoolRoom(socket, deps.readToken);
  useDesktopNotificationPermission(deps.notificationPermission);
  useNoContextMenu();
  useWebPush(deps.webPush);
}
