// Disciplinary records as more than one area shows them: the record form, the message dialog
// and the read-only panel.
export { DisciplinaryRecordForm, type DisciplinaryRecordFormProps } from './DisciplinaryRecordForm';
export { type DisciplinaryRecordInput, witnessList, utcDay } from './disciplinaryRecordValues';
export { MessageStudentDialog, type MessageStudentDialogProps } from './MessageStudentDialog';
export {
  TeacherDisciplinaryPanel,
  type TeacherDisciplinaryPanelProps,
} from './TeacherDisciplinaryPanel';
export { disciplineLabel, SEVERITIES, type Severity } from './disciplineLabels';
export { useLinkedParents, linkedParentsOf, type LinkedParent } from './useLinkedParents';
export { sendNotice, sendNotices, type Notice, type NoticeFailure } from './sendNotices';
export {
  IncidentAcknowledgements,
  acknowledgementParts,
  roleLabel,
  type Acknowledgement,
  type AcknowledgingRole,
} from './IncidentAcknowledgements';
