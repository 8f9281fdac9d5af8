export { MathsDialog, type MathsDialogProps, type MathsMode } from './MathsDialog';
