import { parseWhenUsed } from './parseWhenUsed';
import type {
  AutoGenerateClassTerminalReportsAnswer,
  AutoGenerateClassTerminalReportsVariables,
} from '@/sync/answers.generated';

// The terminal report's documents: the reads (one report, a student's or a class's), the
// not-entered check, the status moves with publishing, the PDF and the two generators; and the
// short reads of the staff screen (terms, rows, PDF). The report card reads the same fragment.
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

export const AUTO_GENERATE_CLASS_TERMINAL_REPORTS = parseWhenUsed<
  AutoGenerateClassTerminalReportsAnswer,
  AutoGenerateClassTerminalReportsVariables
>(`
  mutation AutoGenerateClassTerminalReports($input: AutoGenerateClassTerminalInput!) {
    autoGenerateClassTerminalReports(input: $input) {
      success generated skipped failed errors message
    }
  }
`);
