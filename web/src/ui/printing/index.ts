// Printed code sheets, shared by the classroom codes and the duty post codes.
export { codeSheetHtml, escapeHtml } from './codeSheetHtml';
export {
  printHtmlInHiddenFrame,
  REMOVE_AFTER_PRINT_MS,
  SETTLE_AFTER_IMAGES_MS,
  SETTLE_WITHOUT_IMAGES_MS,
  type PrintFrameDeps,
  type PrintTimers,
} from './printHtmlInHiddenFrame';
