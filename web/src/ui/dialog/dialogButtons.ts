import styles from './DialogFrame.module.css';

/** Classes of the footer's buttons and its spacer, shared by every dialog on the frame. */
export const dialogButton = {
  primary: styles.primary,
  secondary: styles.secondary,
  spacer: styles.spacer,
};
