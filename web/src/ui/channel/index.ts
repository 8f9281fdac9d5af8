export { NotificationPortal, TOAST_DURATION_MS } from './NotificationPortal';
export { FetchStatus, STATUS_LINGER_MS } from './FetchStatus';
export { Message } from './Message';
export { Alert } from './Alert';
export { InputContainer } from './InputContainer';
export { AppPortals } from './AppPortals';
export { Spinner } from './Spinner';
export { afterAlertClosed } from './alertClosing';
