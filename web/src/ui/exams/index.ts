// Pieces of the exams that pages of more than one subsystem show.
export {
  StudentPerformancePanel,
  type StudentPerformancePanelProps,
} from './StudentPerformancePanel';
export { TimetableDialog } from './TimetableDialog';
export { TimetableView } from './TimetableView';
export { MissingPaper } from './MissingPaper';
