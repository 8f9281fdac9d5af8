export { ClassSelector, NO_CLASSES_TEXT, type ClassSelectorProps } from './ClassSelector';
