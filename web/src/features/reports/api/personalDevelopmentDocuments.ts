import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  ClassTerminalReportsAnswer,
  ClassTerminalReportsVariables,
  ModifyTerminalReportsAnswer,
  ModifyTerminalReportsVariables,
} from '@/sync/answers.generated';

// The class teacher's personal development tab: the class's terminal reports of a term with
// what the tab edits, and the one call that saves the changed ones.

const EDITED_FIELDS = `
  id
  affectiveAreas {
    attentiveness attitude cooperation honesty leadershipSkills neatness politeness punctuality
    respect verbalFluency
  }
  psychomotorSkills {
    craftSkills dance drama drawing handwriting musicalSkills physicalFitness
  }
  cognitiveSkills { problemSolving criticalThinking creativity }
  extracurricularActivities { artProjects clubInvolvement sportsParticipation }
  attendance { attendance daysPresent daysAbsent }
  remarks { academicSummary behavioralNote }
`;

export const CLASS_TERMINAL_REPORTS = parseWhenUsed<
  ClassTerminalReportsAnswer,
  ClassTerminalReportsVariables
>(`
  query ClassTerminalReports($input: TerminalReportsQueryInput!) {
    terminalReports(input: $input) {
      total page limit
      items { ${EDITED_FIELDS} student { id firstName lastName sex } }
    }
  }
`);

export const MODIFY_TERMINAL_REPORTS = parseWhenUsed<
  ModifyTerminalReportsAnswer,
  ModifyTerminalReportsVariables
>(`
  mutation ModifyTerminalReports($input: ModifyTerminalReports!) {
    modifyTerminalReports(input: $input) { ${EDITED_FIELDS} student { id firstName lastName sex } }
  }
`);
