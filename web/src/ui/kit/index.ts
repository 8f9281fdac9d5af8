// The page kit: the newer panels' components and helpers, from one import.
export { KitPage } from './KitPage';
export { LineIcon } from './LineIcon';
export { KitTabs } from './KitTabs';
export { KitButton, type KitButtonKind } from './KitButton';
export { KitBadge, type KitBadgeTone } from './KitBadge';
export { KitTable, type KitColumn } from './KitTable';
export { KitModal } from './KitModal';
export { KitField } from './KitField';
export { KitInput, KitTextArea, KitSelect, type KitOption } from './KitControls';
export { KitToolbar, KitRow } from './KitLayout';
export { PersonPicker, type PickedPerson } from './PersonPicker';
export { useNotify, type NotifyKind } from './useNotify';
export { useMutationRunner } from './useMutationRunner';
export { useSchoolId, type SignedInRole } from './useSchoolId';
export { downloadBase64Pdf } from './downloadBase64Pdf';
export { confirmAction, confirmDelete } from '../confirm/confirmAction';
export { enumLabel } from '../naming/textCase';
export { formatDate, toDateTimeLocal } from '../dates/formatDate';
